// Each mode's key lines for the panel, from the room and table that owns the mode: the drawing
// editor's and the bit-mapped mode's tables, the tools' lines, and the few keys of the modes
// that only wait (help, overview, questions, the offer of the last session, work in progress).

#include "core/mode_keys.hpp"

#include <array>

#include "bitmap/bitmap_mode.hpp"
#include "editor/key_table.hpp"

namespace varnok {

namespace {

// The keys of the modes that only wait, in the panel's order. A row without keys only tells.
struct WaitRow {
    InputMode mode;
    const char* line;
    const char* keys; // the choice's name; nullptr: the line only tells
    KeyCode code;
};

// clang-format off
constexpr WaitRow waitRows[] = {
    {InputMode::working,       "Esc     stop it",            "Esc",   key::escape},
    {InputMode::help,          "any key: the next page",     "next page", key::enter},
    {InputMode::overview,      "Ctrl-Z  back to the editor", "Ctrl-Z", key::ctrlZ},
    {InputMode::startUp,       "type the answer, Enter",     "Enter", key::enter},
    {InputMode::startUp,       "Esc     clear the answer",   "Esc",   key::escape},
    {InputMode::recoveryOffer, "F12 or Enter  take it up",   "F12",   key::f12},
    {InputMode::recoveryOffer, "F12 or Enter  take it up",   "Enter", key::enter},
    {InputMode::recoveryOffer, "Esc     start afresh",       "Esc",   key::escape},
    {InputMode::dialogue,      "answer, then Enter",         "Enter", key::enter},
    {InputMode::dialogue,      "Esc     where it is offered", "Esc",  key::escape},
};
// clang-format on

std::vector<ModeKeyLine> waitKeyLines(InputMode mode) {
    std::vector<ModeKeyLine> lines;
    for (const WaitRow& row : waitRows) {
        if (row.mode != mode) {
            continue;
        }
        if (row.keys == nullptr) {
            addLine(lines, row.line);
        } else {
            addChoice(lines, row.line, keyChoice(row.keys, row.code));
        }
    }
    return lines;
}

std::vector<ModeKeyLine> makeKeyLines(InputMode mode) {
    switch (mode) {
    case InputMode::editor:
        return editorKeyLines();
    case InputMode::bitmap:
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
    case InputMode::zoom:
        return bitmapKeyLines(mode);
    default:
        return waitKeyLines(mode);
    }
}

} // namespace

const std::vector<ModeKeyLine>& modeKeyLines(InputMode mode) {
    using AllLines = std::array<std::vector<ModeKeyLine>, inputModeCount>;
    static const AllLines lines = [] {
        AllLines made;
        for (int m = 0; m < inputModeCount; ++m) {
            made[static_cast<std::size_t>(m)] = makeKeyLines(static_cast<InputMode>(m));
        }
        return made;
    }();
    return lines[static_cast<std::size_t>(mode)];
}

} // namespace varnok

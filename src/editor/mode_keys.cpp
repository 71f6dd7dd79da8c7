// Each mode's key lines for the panel, from the room and table that owns the mode: the drawing
// editor's and the bit-mapped mode's tables, the tools' lines, and the few keys of the modes
// that only wait (help, overview, questions, the offer of the last session, work in progress).

#include "core/mode_keys.hpp"

#include <array>

#include "bitmap/bitmap_mode.hpp"
#include "editor/key_table.hpp"

namespace varnok {

namespace {

std::vector<std::string> makeKeyLines(InputMode mode) {
    switch (mode) {
    case InputMode::editor:
        return editorKeyLines();
    case InputMode::bitmap:
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
    case InputMode::zoom:
        return bitmapKeyLines(mode);
    case InputMode::working:
        return {"Esc     stop it"};
    case InputMode::help:
        return {"any key: the next page"};
    case InputMode::overview:
        return {"Ctrl-Z  back to the editor"};
    case InputMode::startUp:
        return {"type the answer, Enter", "Esc     clear the answer"};
    case InputMode::recoveryOffer:
        return {"F12 or Enter  take it up", "Esc     start afresh"};
    case InputMode::dialogue:
        return {"answer, then Enter", "Esc     where it is offered"};
    }
    return {};
}

} // namespace

const std::vector<std::string>& modeKeyLines(InputMode mode) {
    using AllLines = std::array<std::vector<std::string>, inputModeCount>;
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

// The keys of the tools and the zoom, as their loops test for them (line_mode.cpp and
// line_from_reference.cpp, circle_mode.cpp, rectangle_mode.cpp, zoom_in.cpp), and the pointer
// as bitmap/bitmap_pointer.cpp maps it.

#include <algorithm>

#include "bitmap/shape_modes.hpp"

namespace varnok {

namespace {
using Match = ToolKey::Match;
// Fills the code field of a right Shift row. Neither matches nor toolKeyLines reads the code for
// that kind, so its value has no effect.
constexpr KeyCode anyKey{};

// clang-format off
constexpr ToolKey lineKeys[] = {
    {Match::key,        key::up,     "arrows",        "arrows  move, Enter set"},
    {Match::key,        key::down,   "arrows",        "arrows  move, Enter set"},
    {Match::key,        key::left,   "arrows",        "arrows  move, Enter set"},
    {Match::key,        key::right,  "arrows",        "arrows  move, Enter set"},
    {Match::key,        key::enter,  "Enter",         "arrows  move, Enter set"},
    {Match::key,        key::space,  "Space",         "Space   clear the pixel"},
    {Match::rightShift, anyKey,      "RShift+keypad", "RShift+keypad  freehand"},
    {Match::ctrlHeld,   key::ctrlM,  "Ctrl-M",        "Ctrl-M  mark, Ctrl-D line"},
    {Match::key,        key::ctrlD,  "Ctrl-D",        "Ctrl-M  mark, Ctrl-D line"},
    {Match::key,        key::ctrlL,  "Ctrl-L",        "Ctrl-L  drop the mark"},
    {Match::key,        key::ctrlB,  "Ctrl-B",        "Ctrl-B or Esc  leave"},
    {Match::key,        key::escape, "Esc",           "Ctrl-B or Esc  leave"},
};
// The four arrow rows repeat one text, which the panel shows as a single line with four choices.
// The two leave keys share a line in the same way.
constexpr ToolKey circleKeys[] = {
    {Match::key,      key::up,     "arrows", "arrows  move"},
    {Match::key,      key::down,   "arrows", "arrows  move"},
    {Match::key,      key::left,   "arrows", "arrows  move"},
    {Match::key,      key::right,  "arrows", "arrows  move"},
    {Match::key,      key::space,  "Space",  "Space   clear the pixel"},
    {Match::ctrlHeld, key::ctrlM,  "Ctrl-M", "Ctrl-M  mark the centre"},
    {Match::key,      key::ctrlD,  "Ctrl-D", "Ctrl-D  draw the circle"},
    {Match::key,      key::ctrlS,  "Ctrl-S", "Ctrl-S  slowly: a key stops"},
    {Match::key,      key::ctrlB,  "Ctrl-B", "Ctrl-B or Esc  leave"},
    {Match::key,      key::escape, "Esc",    "Ctrl-B or Esc  leave"},
};
// These rows follow the tests in rectangleModeKey, so a key added to that loop needs a row here
// too.
constexpr ToolKey rectangleKeys[] = {
    {Match::key,      key::up,     "arrows", "arrows  move"},
    {Match::key,      key::down,   "arrows", "arrows  move"},
    {Match::key,      key::left,   "arrows", "arrows  move"},
    {Match::key,      key::right,  "arrows", "arrows  move"},
    {Match::key,      key::space,  "Space",  "Space   clear the pixel"},
    {Match::ctrlHeld, key::ctrlM,  "Ctrl-M", "Ctrl-M  mark a corner"},
    {Match::key,      key::ctrlD,  "Ctrl-D", "Ctrl-D  draw the rectangle"},
    {Match::key,      key::ctrlB,  "Ctrl-B", "Ctrl-B or Esc  leave"},
    {Match::key,      key::escape, "Esc",    "Ctrl-B or Esc  leave"},
};
// The zoom loop tests neither Ctrl-B nor Esc, so they have no row and toolKeyFor finds nothing for
// them. Ctrl-Z is the way out.
constexpr ToolKey zoomKeys[] = {
    {Match::key, key::up,    "arrows", "arrows  move the dot"},
    {Match::key, key::down,  "arrows", "arrows  move the dot"},
    {Match::key, key::left,  "arrows", "arrows  move the dot"},
    {Match::key, key::right, "arrows", "arrows  move the dot"},
    {Match::key, key::enter, "Enter",  "Enter set, Space clear"},
    {Match::key, key::space, "Space",  "Enter set, Space clear"},
    {Match::key, key::ctrlZ, "Ctrl-Z", "Ctrl-Z  end the zoom"},
};
// clang-format on

constexpr const char* clickMoves = "mouse: click moves";
// The leading blanks set this off as the continuation of the panel line before it.
constexpr const char* lineStroke = "  drag draws freehand";

// A row of kind key ignores the modifiers, so it can match a key that a ctrlHeld row matches as
// well; toolKeyFor settles which one wins.
bool matches(const ToolKey& row, const Key& key) {
    switch (row.match) {
    case Match::key:
        return key.is(row.code);
    case Match::ctrlHeld:
        return key.isCtrlHeld() && key.is(row.code);
    case Match::rightShift:
        return key.isRightShiftHeld();
    }
    return false;
}
} // namespace

// The spans point at the constant tables above, so they, and the row pointers toolKeyFor returns,
// stay valid for the whole run.
std::span<const ToolKey> toolKeys(InputMode mode) {
    switch (mode) {
    case InputMode::lineTool:
        return lineKeys;
    case InputMode::circleTool:
        return circleKeys;
    case InputMode::rectangleTool:
        return rectangleKeys;
    case InputMode::zoom:
        return zoomKeys;
    default:
        return {};
    }
}

// Right Shift goes first, as the line tool tests it before the keys it shares.
const ToolKey* toolKeyFor(InputMode mode, const Key& key) {
    const std::span<const ToolKey> rows = toolKeys(mode);
    // The kind outranks the place in the table. In the line tool an arrow pressed with right Shift
    // held gives the freehand row, although the arrow rows stand first.
    for (const Match kind : {Match::rightShift, Match::ctrlHeld, Match::key}) {
        for (const ToolKey& row : rows) {
            // The test of the kind is needed because matches goes by the row's own kind; without
            // it the first pass would accept any matching row and the table order would decide.
            if (row.match == kind && matches(row, key)) {
                return &row;
            }
        }
    }
    return nullptr;
}

std::vector<ModeKeyLine> toolKeyLines(InputMode mode) {
    std::vector<ModeKeyLine> lines;
    for (const ToolKey& row : toolKeys(mode)) {
        // A right Shift row stands for many keys and has no single code to offer, so it gets the
        // keypad's choices instead.
        if (row.match == Match::rightShift) {
            addKeypadChoices(lines, row.line);
        } else {
            addChoice(lines, row.line, keyChoice(row.keys, row.code, row.match == Match::ctrlHeld));
        }
    }
    // The line tool needs two pointer lines because a drag draws there, and the zoom gets none.
    // The test for empty lines keeps a mode that is not a tool from getting a lone mouse line.
    if (mode == InputMode::lineTool) {
        addLine(lines, "mouse: click moves,");
        addLine(lines, lineStroke);
    } else if (mode != InputMode::zoom && !lines.empty()) {
        addLine(lines, clickMoves);
    }
    return lines;
}

} // namespace varnok

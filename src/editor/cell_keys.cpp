#include "editor/cell_keys.hpp"

#include "core/continuations.hpp"
#include "editor/panning.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Int blankGlyph = 32;

void drawCursorCell(Context& ctx) {
    drawWindowCell(ctx, ctx.state.cursorColumn, ctx.state.cursorRow);
}

void moveRightUnlessLastColumn(EditorState& s) {
    if (s.cursorColumn < windowColumns) {
        s.cursorColumn = add16(s.cursorColumn, 1);
    }
}

// Copies the cursor cell's glyph into the neighbouring cell and moves the cursor there.
void copyAlongPath(EditorState& s, int dColumn, int dRow) {
    const Int glyph = cursorCell(s);
    s.cursorColumn = add16(s.cursorColumn, static_cast<Int>(dColumn));
    s.cursorRow = add16(s.cursorRow, static_cast<Int>(dRow));
    setCursorCell(s, glyph);
}

// One keypad direction: at its edge cell the window shifts with the cursor already placed on
// the cell it is on after the shift; short of the edge the glyph is copied along.
struct KeypadDirection {
    KeyCode key;
    bool vertical;
    int edge;       // the window row or column where the window shifts
    Int afterShift; // the cursor row or column after the shift
    int step;       // the direction of the copy; it stays between the edge and the window's side
    Step shift;
};

const KeypadDirection keypadDirections[] = {
    {character('2'), true, 22, 3, 1, shiftWindowUp},
    {character('8'), true, 2, 21, -1, shiftWindowDown},
    {character('6'), false, 36, 5, 1, shiftWindowLeft},
    {character('4'), false, 2, 33, -1, shiftWindowRight},
};
} // namespace

void typeCharacter(Context& ctx, int code) {
    EditorState& s = ctx.state;
    setCursorCell(s, static_cast<Int>(code));
    drawCursorCell(ctx);
    moveRightUnlessLastColumn(s);
}

void eraseCursorCell(Context& ctx) {
    EditorState& s = ctx.state;
    const Int old = cursorCell(s) == 0 ? blankGlyph : cursorCell(s);
    setCursorCell(s, blankGlyph);
    drawCursorCell(ctx);
    const bool symbol = old < 32 || old > 127;
    if (!symbol && old != 127) {
        moveRightUnlessLastColumn(s);
    }
}

Next keypadCopy(Context& ctx) {
    EditorState& s = ctx.state;
    for (const KeypadDirection& d : keypadDirections) {
        if (!s.keyText.is(d.key)) {
            continue;
        }
        Int& position = d.vertical ? s.cursorRow : s.cursorColumn;
        if (position == d.edge) {
            position = d.afterShift;
            return Next{d.shift};
        }
        if ((position - d.edge) * d.step < 0) {
            copyAlongPath(s, d.vertical ? 0 : d.step, d.vertical ? d.step : 0);
        }
    }
    drawCursorCell(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

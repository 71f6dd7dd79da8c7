/*
 * Turns the key held in keyText into a change of the editor state and the Next that the edit loop
 * goes on with. keyTableAction runs the first entry of keyTable that matches, and only without a
 * match is the scan code tried as the choice of a drawing. Cursor, palette and glyph actions
 * change the state in place, while panning, the area operations, bitmap mode, pad transfer and the
 * overview are handed back as the next step to run. Cursor positions count from 1 inside the
 * window, not inside the drawing.
 */
#include "editor/key_table.hpp"

#include "bitmap/bitmap_mode.hpp"
#include "core/continuations.hpp"
#include "editor/area_operations.hpp"
#include "editor/overview.hpp"
#include "editor/pad_transfer.hpp"
#include "editor/panning.hpp"
#include "editor/undo_redo.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Next top{topOfEditLoop};
constexpr Int lastPaletteRow = 20;
constexpr Int lastPaletteGroup = 3;

// The row is set before the shift is tried, because the row redraw saves the cursor as it stands
// and puts it back at the end. The new row therefore also holds when the window has no further
// position to move to.
Next cursorDown(Context& ctx) {
    Int& row = ctx.state.cursorRow;
    if (row == windowRows) {
        row = 4;
        return Next{shiftWindowUp};
    }
    row = add16(row, 1);
    return top;
}

Next cursorUp(Context& ctx) {
    Int& row = ctx.state.cursorRow;
    if (row == 1) {
        // The window tops lie 19 rows apart, so row 20 after the move is the same drawing row as
        // row 1 before it: with the top going from 38 to 19, both are drawing row 39.
        row = 20;
        return Next{shiftWindowDown};
    }
    row = sub16(row, 1);
    return top;
}

Next cursorRight(Context& ctx) {
    Int& column = ctx.state.cursorColumn;
    if (column == windowColumns) {
        column = 6;
        return Next{shiftWindowLeft};
    }
    column = add16(column, 1);
    return top;
}

Next cursorLeft(Context& ctx) {
    Int& column = ctx.state.cursorColumn;
    if (column == 1) {
        // The left positions lie 31, 30 and 32 columns apart, so column 32 is the same drawing
        // column only on the way from 31 to 0, and a direct neighbour of it on the other two.
        column = 32;
        return Next{shiftWindowRight};
    }
    column = sub16(column, 1);
    return top;
}

Next placeSelectedGlyph(Context& ctx) {
    setCursorCell(ctx.state, selectedGlyph(ctx.state));
    return top;
}

// Past row 20 the palette goes on at row 0 of the next group; at row 20 of group 3 the key changes
// nothing.
Next paletteDown(Context& ctx) {
    EditorState& s = ctx.state;
    if (s.paletteRow < lastPaletteRow) {
        s.paletteRow = add16(s.paletteRow, 1);
    } else if (s.paletteGroup < lastPaletteGroup) {
        s.paletteGroup = add16(s.paletteGroup, 1);
        drawPalette(ctx);
        s.paletteRow = 0;
    }
    return top;
}

Next paletteUp(Context& ctx) {
    EditorState& s = ctx.state;
    if (s.paletteRow > 0) {
        s.paletteRow = sub16(s.paletteRow, 1);
    } else if (s.paletteGroup > 0) {
        s.paletteGroup = sub16(s.paletteGroup, 1);
        drawPalette(ctx);
        s.paletteRow = lastPaletteRow;
    }
    return top;
}

Next nextPaletteGroup(Context& ctx) {
    EditorState& s = ctx.state;
    // Wraps from group 3 to 0, unlike paletteDown, and leaves paletteRow alone.
    s.paletteGroup = s.paletteGroup == lastPaletteGroup ? Int{0} : add16(s.paletteGroup, 1);
    drawPalette(ctx);
    return top;
}

// One counter from 0 to 3 serves all the variant keys, so changing from Alt-W to Alt-E goes on
// from the variant reached.
void advanceVariant(EditorState& s) {
    s.glyphVariant = s.glyphVariant == 3 ? Int{0} : add16(s.glyphVariant, 1);
}

// Alt-R, W, E, T: the next variant of a glyph set, written without drawing (the blink shows it).
Next placeVariant(Context& ctx, Int firstOfSet) {
    EditorState& s = ctx.state;
    advanceVariant(s);
    setCursorCell(s, add16(firstOfSet, s.glyphVariant));
    return top;
}

Next altR(Context& ctx) {
    return placeVariant(ctx, selectedGlyph(ctx.state));
}
Next altW(Context& ctx) {
    // The sets of Alt-W, Alt-E and Alt-T follow each other in fours; in group 1 Alt-W starts at 84
    // + 132 = 216 and writes 216 to 219 in turn.
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), 132));
}
Next altE(Context& ctx) {
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), 136));
}
Next altT(Context& ctx) {
    return placeVariant(ctx, add16(altGroupOffset(ctx.state.paletteGroup), 140));
}

// Groups 0 and 3 have one ground symbol, groups 1 and 2 a set of four.
Next altG(Context& ctx) {
    EditorState& s = ctx.state;
    advanceVariant(s);
    if (s.paletteGroup == 1 || s.paletteGroup == 2) {
        setCursorCell(s, add16(228, s.glyphVariant));
        return top;
    }
    // Overrides the advance above, so the next variant key after this one writes variant 1.
    s.glyphVariant = 0;
    setCursorCell(s, 131);
    return top;
}

Next copyGlyph(Context& ctx) {
    ctx.state.copiedGlyph = cursorCell(ctx.state);
    return top;
}

Next pasteGlyph(Context& ctx) {
    EditorState& s = ctx.state;
    setCursorCell(s, s.copiedGlyph);
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow);
    return top;
}

// The area operations start only while the corner mark is still in its cell.
Next ifMarked(Context& ctx, Step operation) {
    return markInPlace(ctx.state) ? Next{operation} : top;
}
Next areaCopy(Context& ctx) {
    return ifMarked(ctx, copyArea);
}
Next areaCut(Context& ctx) {
    return ifMarked(ctx, cutArea);
}
Next areaErase(Context& ctx) {
    return ifMarked(ctx, eraseArea);
}
Next startBitmapMode(Context&) {
    return Next{bitmapModeStart};
}
Next areaPaste(Context&) {
    return Next{pasteArea};
}
Next padTransfer(Context&) {
    return Next{transferPads};
}
Next overview(Context&) {
    return Next{showOverview};
}

Next cursorHome(Context& ctx) {
    ctx.state.cursorColumn = 3;
    return top;
}
Next cursorEnd(Context& ctx) {
    ctx.state.cursorColumn = 36;
    return top;
}

struct KeyEntry {
    KeyCode key;
    Step action;
};

constexpr KeyEntry keyTable[] = {
    {key::down, cursorDown},
    {key::up, cursorUp},
    {key::right, cursorRight},
    {key::left, cursorLeft},
    {key::enter, placeSelectedGlyph},
    {key::pgDn, paletteDown},
    {key::pgUp, paletteUp},
    {key::tab, nextPaletteGroup},
    {extended(scan::altR), altR},
    {extended(scan::altW), altW},
    {extended(scan::altE), altE},
    {extended(scan::altT), altT},
    {extended(scan::altG), altG},
    {key::ctrlB, startBitmapMode},
    {extended(scan::altC), copyGlyph},
    {extended(scan::altP), pasteGlyph},
    {key::ctrlC, areaCopy},
    {key::ctrlS, areaCut},
    {key::ctrlP, areaPaste},
    {key::del, areaErase},
    {key::ctrlX, padTransfer},
    {key::ctrlZ, overview},
    {key::home, cursorHome},
    {key::end, cursorEnd},
    {key::altBackspace, undoLastStep},
    {key::ctrlY, redoLastStep},
};

// Alt-1 to Alt-8: NUL and 120 to 127 select drawings 0 to 7.
bool selectDrawing(Context& ctx) {
    const int code = ctx.state.keyText.scanCode();
    if (code < scan::alt1 || code > scan::alt1 + 7) {
        return false;
    }
    ctx.state.currentDrawing = static_cast<Int>(code - scan::alt1);
    return true;
}
} // namespace

Int altGroupOffset(Int paletteGroup) {
    switch (paletteGroup) {
    case 0:
        return 0;
    case 3:
        return 260;
    default:
        return 84;
    }
}

Next keyTableAction(Context& ctx) {
    for (const KeyEntry& entry : keyTable) {
        if (ctx.state.keyText.is(entry.key)) {
            return entry.action(ctx);
        }
    }
    // Scan code 122 picks drawing 2; the redraw follows even if that drawing was already the
    // current one.
    if (selectDrawing(ctx)) {
        return Next{redrawAfterDrawingChange};
    }
    return top;
}

} // namespace varnok

#include "editor/area_operations.hpp"

#include "core/continuations.hpp"
#include "editor/area_cells.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {

// The extents are set by every Delete, Ctrl-C and Ctrl-S, negative ones included, because a
// later paste uses whatever was set last.
void setAreaExtents(EditorState& s) {
    s.clipboard.areaRows = sub16(cursorDrawingRow(s), s.mark.drawingRow());
    s.clipboard.areaColumns = sub16(cursorDrawingColumn(s), s.mark.drawingColumn());
}

bool extentsNegative(const EditorState& s) {
    return s.clipboard.areaRows < 0 || s.clipboard.areaColumns < 0;
}

Int areaDrawingCell(const EditorState& s, int row, int column) {
    return s.drawingStore.cell(add16(s.mark.drawingRow(), static_cast<Int>(row)),
                               add16(s.mark.drawingColumn(), static_cast<Int>(column)),
                               s.currentDrawing);
}

void setAreaDrawingCell(EditorState& s, int row, int column, Int glyph) {
    s.drawingStore.set(add16(s.mark.drawingRow(), static_cast<Int>(row)),
                       add16(s.mark.drawingColumn(), static_cast<Int>(column)), s.currentDrawing,
                       glyph);
}

// Every cell of the area to 0, the marked cell included; then the whole window again.
void clearAreaInDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    for (int r = 0; r <= s.clipboard.areaRows; ++r) {
        for (int c = 0; c <= s.clipboard.areaColumns; ++c) {
            setAreaDrawingCell(s, r, c, 0);
        }
    }
    drawWindow(ctx);
}

// The first four steps that copy and cut share; false when an extent is negative and nothing
// is to be done.
bool copyMarkedArea(Context& ctx) {
    EditorState& s = ctx.state;
    setAreaExtents(s);
    if (extentsNegative(s)) {
        return false;
    }
    for (int c = 0; c <= s.drawingColumns; ++c) {
        for (int r = 0; r < drawingRows; ++r) {
            areaCell(s, r, c) = 0;
        }
    }
    setAreaDrawingCell(s, 0, 0, s.mark.replacedGlyph);
    if (s.windowTop == s.mark.windowTop && s.windowLeft == s.mark.windowLeft) {
        drawWindowCell(ctx, s.mark.column, s.mark.row);
    }
    for (int r = 0; r <= s.clipboard.areaRows; ++r) {
        for (int c = 0; c <= s.clipboard.areaColumns; ++c) {
            areaCell(s, r, c) = areaDrawingCell(s, r, c);
        }
    }
    return true;
}
} // namespace

void setCornerMark(Context& ctx) {
    EditorState& s = ctx.state;
    s.mark = CornerMark{s.cursorColumn, s.cursorRow, s.windowLeft, s.windowTop, cursorCell(s)};
    setCursorCell(s, markGlyph);
}

// With the cursor above or left of the mark nothing is erased, but the window and the cursor
// still go back to the mark.
Next eraseArea(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    setAreaExtents(s);
    if (!extentsNegative(s)) {
        clearAreaInDrawing(ctx);
    }
    return Next{returnToMark};
}

Next copyArea(Context& ctx) {
    if (!copyMarkedArea(ctx)) {
        return Next{topOfEditLoop};
    }
    return Next{returnToMark};
}

Next cutArea(Context& ctx) {
    if (!copyMarkedArea(ctx)) {
        return Next{topOfEditLoop};
    }
    clearAreaInDrawing(ctx);
    return Next{returnToMark};
}

Next returnToMark(Context& ctx) {
    EditorState& s = ctx.state;
    s.windowLeft = s.mark.windowLeft;
    s.windowTop = s.mark.windowTop;
    s.cursorColumn = s.mark.column;
    s.cursorRow = s.mark.row;
    saveCursor(s);
    return Next{drawEditorScreen};
}

} // namespace varnok

#include <algorithm>

#include "core/continuations.hpp"
#include "editor/area_cells.hpp"
#include "editor/area_operations.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Int lastDrawingRow = drawingRows - 1;

bool areaFits(const EditorState& s) {
    return add16(cursorDrawingRow(s), s.clipboard.areaRows) <= lastDrawingRow &&
           add16(cursorDrawingColumn(s), s.clipboard.areaColumns) <= s.drawingColumns;
}

// Every buffer cell, zeros included: the pasted area replaces what was there.
void writeBuffer(EditorState& s) {
    const Int top = cursorDrawingRow(s);
    const Int left = cursorDrawingColumn(s);
    for (int r = 0; r <= s.clipboard.areaRows; ++r) {
        for (int c = 0; c <= s.clipboard.areaColumns; ++c) {
            s.drawingStore.set(add16(top, static_cast<Int>(r)), add16(left, static_cast<Int>(c)),
                               s.currentDrawing, areaCell(s, r, c));
        }
    }
}

// From the saved cursor to the pasted area's bottom-right corner, cut at the window's edge.
void redrawPastedCells(Context& ctx) {
    const EditorState& s = ctx.state;
    const int lastRow =
        s.savedCursorRow + std::min<int>(s.clipboard.areaRows, windowRows - s.savedCursorRow);
    const int lastColumn = s.savedCursorColumn + std::min<int>(s.clipboard.areaColumns,
                                                               windowColumns - s.savedCursorColumn);
    for (int row = s.savedCursorRow; row <= lastRow; ++row) {
        for (int column = s.savedCursorColumn; column <= lastColumn; ++column) {
            drawWindowCell(ctx, column, row);
        }
    }
}
} // namespace

// A paste that does not fit writes nothing and says nothing; the cells are redrawn all the same.
Next pasteArea(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    if (areaFits(s)) {
        if (s.clipboard.areaColumns < 1) {
            s.clipboard.areaColumns = 0;
        }
        writeBuffer(s);
    }
    redrawPastedCells(ctx);
    restoreSavedCursor(s);
    return Next{topOfEditLoop};
}

} // namespace varnok

#include "editor/undo_redo.hpp"

#include <array>
#include <optional>

#include "editor/edit_loop.hpp"
#include "editor/panning.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr std::array<Int, 4> topPositions{0, 19, 38, 57};
constexpr std::array<Int, 4> leftPositions{0, 31, 61, 93};

bool shows(Int position, int cell, int size) {
    return cell > position && cell <= position + size;
}

// The position to show the cell: the current one if it does, else the first that does.
Int positionShowing(Int current, int cell, int size, const std::array<Int, 4>& positions,
                    int last) {
    if (shows(current, cell, size)) {
        return current;
    }
    for (Int p : positions) {
        if (p <= last && shows(p, cell, size)) {
            return p;
        }
    }
    return current;
}

bool inUse(const EditorState& s, const CellSwap& cell) {
    return cell.row() >= 1 && cell.row() <= 80 && cell.column() >= 1 &&
           cell.column() <= s.drawingColumns;
}

bool inWindow(const EditorState& s, const CellSwap& cell) {
    return shows(s.windowTop, cell.row(), windowRows) &&
           shows(s.windowLeft, cell.column(), windowColumns);
}

void putCursorOn(EditorState& s, const CellSwap& cell) {
    s.cursorColumn = static_cast<Int>(cell.column() - s.windowLeft);
    s.cursorRow = static_cast<Int>(cell.row() - s.windowTop);
}

// Draws the step's cells in the window and puts the cursor on the first; with none in the
// window the window moves to show the first cell in use, with the redraw of a window shift.
Next showStep(Context& ctx, const HistoryStep& step) {
    EditorState& s = ctx.state;
    std::optional<CellSwap> first;
    for (const CellSwap& cell : step.cells) {
        if (inWindow(s, cell)) {
            if (!first) {
                first = cell;
            }
            drawWindowCell(ctx, cell.column() - s.windowLeft, cell.row() - s.windowTop);
        }
    }
    if (first) {
        putCursorOn(s, *first);
        return Next{topOfEditLoop};
    }
    for (const CellSwap& cell : step.cells) {
        if (!inUse(s, cell)) {
            continue;
        }
        const Int top =
            positionShowing(s.windowTop, cell.row(), windowRows, topPositions, 80 - windowRows);
        const Int left = positionShowing(s.windowLeft, cell.column(), windowColumns, leftPositions,
                                         s.drawingColumns - windowColumns);
        const bool rowsMove = top != s.windowTop;
        const bool columnsMove = left != s.windowLeft;
        s.windowTop = top;
        s.windowLeft = left;
        putCursorOn(s, cell);
        if (!rowsMove) {
            return redrawAfterColumnShift(ctx);
        }
        if (columnsMove) {
            redrawAfterColumnShift(ctx); // its column ruler; the row redraw ends the step
        }
        return redrawAfterRowShift(ctx);
    }
    return Next{topOfEditLoop}; // only cells that are never shown
}

Next applyHistory(Context& ctx, bool undo) {
    EditorState& s = ctx.state;
    const HistoryStep* step = undo ? ctx.history.undo(s.drawingStore, s.currentDrawing)
                                   : ctx.history.redo(s.drawingStore, s.currentDrawing);
    if (step == nullptr) {
        return Next{topOfEditLoop};
    }
    ctx.host.showNotice(std::string(undo ? "undone: " : "redone: ") + step->what);
    return showStep(ctx, *step);
}
} // namespace

Next undoLastStep(Context& ctx) {
    return applyHistory(ctx, true);
}

Next redoLastStep(Context& ctx) {
    return applyHistory(ctx, false);
}

} // namespace varnok

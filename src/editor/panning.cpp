/*
 * Moves the window over the drawing by fixed steps and redraws the parts that change. A shift only
 * sets windowLeft or windowTop and returns the redraw as the next step; if it cannot move, control
 * goes back to the edit loop with nothing drawn. The redraws end in finishRedraw, which puts back
 * the cursor saved last.
 */
#include "editor/panning.hpp"

#include <array>

#include "core/continuations.hpp"
#include "view/editor_screen.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
constexpr std::array<Int, 4> leftPositions{0, 31, 61, 93};
constexpr std::array<Int, 4> topPositions{0, 19, 38, 57};
constexpr Int tickGlyph = 7;
constexpr Int blankGlyph = 32;

// Moves the coordinate to the position after its own in the list, if there is one and the
// window stays inside the drawing; a coordinate at the last position or off the list stays.
bool stepPosition(Int& coordinate, const std::array<Int, 4>& positions, int direction, int limit) {
    const int count = static_cast<int>(positions.size());
    for (int i = 0; i < count; ++i) {
        if (coordinate != positions[static_cast<std::size_t>(i)]) {
            continue;
        }
        const int next = i + direction;
        // The limit keeps the whole window on the drawing: from 31 with a limit of 50 the next
        // position, 61, is refused and the window stays.
        if (next < 0 || next >= count || positions[static_cast<std::size_t>(next)] > limit) {
            return false;
        }
        coordinate = positions[static_cast<std::size_t>(next)];
        return true;
    }
    return false;
}

int lastWindowLeft(const EditorState& s) {
    return s.drawingColumns - windowColumns;
}
constexpr int lastWindowTop = 80 - windowRows;

Next shiftColumns(Context& ctx, int direction) {
    EditorState& s = ctx.state;
    if (stepPosition(s.windowLeft, leftPositions, direction, lastWindowLeft(s))) {
        return Next{redrawAfterColumnShift};
    }
    return Next{topOfEditLoop};
}

Next shiftRows(Context& ctx, int direction) {
    EditorState& s = ctx.state;
    if (stepPosition(s.windowTop, topPositions, direction, lastWindowTop)) {
        return Next{redrawAfterRowShift};
    }
    return Next{topOfEditLoop};
}

Next finishRedraw(Context& ctx) {
    EditorState& s = ctx.state;
    drawStatusName(ctx);
    // The key that led here is cleared before the edit loop resumes.
    s.keyText = Key{};
    restoreSavedCursor(s);
    return Next{topOfEditLoop};
}
} // namespace

// The name tells which way the picture moves: the window itself goes right, say from 0 to 31.
Next shiftWindowLeft(Context& ctx) {
    return shiftColumns(ctx, 1);
}
Next shiftWindowRight(Context& ctx) {
    return shiftColumns(ctx, -1);
}
Next shiftWindowUp(Context& ctx) {
    return shiftRows(ctx, 1);
}
Next shiftWindowDown(Context& ctx) {
    return shiftRows(ctx, -1);
}

// The corner cell shows a label but never a tick here, unlike the full editor screen.
Next redrawAfterColumnShift(Context& ctx) {
    saveCursor(ctx.state);
    for (int c = 0; c <= windowColumns; ++c) {
        const Int glyph = columnRulerGlyph(ctx.state, c);
        drawCell(ctx, c, 0, c == 0 && glyph == tickGlyph ? blankGlyph : glyph);
    }
    drawWindow(ctx);
    return finishRedraw(ctx);
}

Next redrawAfterRowShift(Context& ctx) {
    saveCursor(ctx.state);
    return redrawAfterDrawingChange(ctx);
}

// Draws the row ruler and the cells but not the column ruler, so a caller that has also changed
// windowLeft must run redrawAfterColumnShift first, as undo does.
Next redrawAfterDrawingChange(Context& ctx) {
    for (int r = 1; r <= windowRows; ++r) {
        drawCell(ctx, 0, r, rowRulerGlyph(ctx.state, r));
        for (int c = 1; c <= windowColumns; ++c) {
            drawWindowCell(ctx, c, r);
        }
    }
    return finishRedraw(ctx);
}

} // namespace varnok

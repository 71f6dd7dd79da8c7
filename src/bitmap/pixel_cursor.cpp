/*
 * Draws, clears and moves the cross-hair of the bit-mapped mode straight on the screen's pixels.
 * Its place is the box position in ctx.state.bitmap, which the drawing functions read afresh on
 * each call, so a caller erases before moveBox and draws after it, or the old marks stay behind.
 * Nothing under the cursor is saved here: erasing writes colour 0, and a caller that needs the
 * cell's own pixels captures them while the cross-hair is off.
 */
#include "bitmap/pixel_cursor.hpp"

#include <algorithm>

namespace varnok {

namespace {
constexpr int set = 3;
constexpr int clear = 0;

struct Box {
    int x;
    int y;
};
Box box(const Context& ctx) {
    return {ctx.state.bitmap.pixelCursorX, ctx.state.bitmap.pixelCursorY};
}

void paintEdgeMarks(Context& ctx, int colour) {
    const Box b = box(ctx);
    for (int i = 0; i < 3; ++i) {
        setPixel(ctx.screen, b.x + cursorPixelDx, windowFirstPixel + i, colour);
    }
    for (int i = 0; i < 3; ++i) {
        setPixel(ctx.screen, windowFirstPixel + i, b.y + cursorPixelDy, colour);
    }
}

// Single precision, as the cell is computed: floor(p / 8 + 0.5).
Int nearestCell(Int pixel, int last) {
    // Pixel 19 gives 2.875 and so cell 2, pixel 20 gives 3.0 and so cell 3. Pixel 0 gives 0.5,
    // which floors to 0 and is raised to 1.
    const float cell = static_cast<float>(pixel) / 8.0f + 0.5f;
    return static_cast<Int>(std::clamp<int>(floorToInt(cell), 1, last));
}
} // namespace

void drawEdgeMarks(Context& ctx) {
    paintEdgeMarks(ctx, set);
}

void eraseEdgeMarks(Context& ctx) {
    paintEdgeMarks(ctx, clear);
}

void drawPixelCursor(Context& ctx) {
    const Box b = box(ctx);
    // Each path goes on from the pixel just set, so an arm is three pixels long. With the cursor
    // pixel at (4, 3) in the box, the arms take rows 0..2 and 4..6 and columns 1..3 and 5..7.
    setPixel(ctx.screen, b.x + cursorPixelDx, b.y, set);
    drawPath(ctx.screen, "D2");
    setPixel(ctx.screen, b.x + cursorPixelDx, b.y + cursorPixelDy + 1, set);
    drawPath(ctx.screen, "D2");
    setPixel(ctx.screen, b.x + cursorPixelDx - 3, b.y + cursorPixelDy, set);
    drawPath(ctx.screen, "R2");
    setPixel(ctx.screen, b.x + cursorPixelDx + 1, b.y + cursorPixelDy, set);
    drawPath(ctx.screen, "R2");
    drawEdgeMarks(ctx);
}

void erasePixelCursor(Context& ctx) {
    const Box b = box(ctx);
    for (int i = 0; i <= 6; ++i) {
        setPixel(ctx.screen, b.x + cursorPixelDx, b.y + i, clear);
    }
    for (int i = 1; i <= 7; ++i) {
        setPixel(ctx.screen, b.x + i, b.y + cursorPixelDy, clear);
    }
    eraseEdgeMarks(ctx);
}

void cursorPixelOn(Context& ctx) {
    const Box b = box(ctx);
    setPixel(ctx.screen, b.x + cursorPixelDx, b.y + cursorPixelDy, set);
}

void cursorPixelOff(Context& ctx) {
    const Box b = box(ctx);
    setPixel(ctx.screen, b.x + cursorPixelDx, b.y + cursorPixelDy, clear);
}

Int cursorPixelColour(const Context& ctx) {
    const Box b = box(ctx);
    return static_cast<Int>(getPixel(ctx.screen, b.x + cursorPixelDx, b.y + cursorPixelDy));
}

void pixelCursorToCell(Context& ctx) {
    EditorState& s = ctx.state;
    s.cursorRow = nearestCell(s.bitmap.pixelCursorY, windowRows);
    s.cursorColumn = nearestCell(s.bitmap.pixelCursorX, windowColumns);
}

void captureCursorCell(Context& ctx) {
    const Box b = box(ctx);
    getImage(ctx.screen, b.x, b.y, b.x + 7, b.y + 7, ctx.state.bitmap.cursorCellImage);
}

Direction arrowDirection(const Key& key) {
    switch (key.scanCode()) {
    case scan::right:
        return {1, 0};
    case scan::left:
        return {-1, 0};
    case scan::down:
        return {0, 1};
    case scan::up:
        return {0, -1};
    default:
        return {};
    }
}

bool moveBox(Context& ctx, Direction direction, int distance, const BoxBounds& bounds) {
    BitmapModeState& b = ctx.state.bitmap;
    // The bound is tested before the step, not after it, so a longer step can end beyond it: with
    // distance 2 and bounds.up 100, a box at 101 still moves, to 99. A direction of (0, 0) passes
    // no test and returns false.
    const bool allowed = (direction.dx > 0 && b.pixelCursorX < bounds.right) ||
                         (direction.dx < 0 && b.pixelCursorX > bounds.left) ||
                         (direction.dy > 0 && b.pixelCursorY < bounds.down) ||
                         (direction.dy < 0 && b.pixelCursorY > bounds.up);
    if (!allowed) {
        return false;
    }
    b.pixelCursorX = add16(b.pixelCursorX, static_cast<Int>(direction.dx * distance));
    b.pixelCursorY = add16(b.pixelCursorY, static_cast<Int>(direction.dy * distance));
    return true;
}

} // namespace varnok

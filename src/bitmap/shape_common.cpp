/*
 * Holds the steps that the shape modes chain on each key: restore the pixel, move, then read the
 * new pixel's colour into pixelState.
 */
#include "bitmap/shape_common.hpp"

#include "bitmap/bitmap_mode.hpp"

namespace varnok {

namespace {
constexpr Int set = 3;
constexpr Int drawPen = 7;
constexpr Int referenceShift = 2;
} // namespace

void markReference(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    b.pixelState = 0;
    b.referenceX = b.pixelCursorX;
    b.referenceY = b.pixelCursorY;
    cursorPixelOn(ctx);
    // Moving off keeps the reference pixel visible: pixelState is 0, so givePixelBack at the old
    // position would clear it.
    b.pixelCursorX = add16(b.pixelCursorX, referenceShift);
}

void givePixelBack(Context& ctx) {
    if (ctx.state.bitmap.pixelState == set) {
        cursorPixelOn(ctx);
    } else {
        cursorPixelOff(ctx);
    }
}

void arrowMove(Context& ctx, const Key& key, const BoxBounds& bounds) {
    if (moveBox(ctx, arrowDirection(key), 1, bounds)) {
        ctx.state.bitmap.penColour = drawPen;
    }
}

void readPixelState(Context& ctx) {
    ctx.state.bitmap.pixelState = cursorPixelColour(ctx);
}

Next leaveShapeMode(Context& ctx) {
    pixelCursorToCell(ctx);
    return Next{bitmapModeStart};
}

} // namespace varnok

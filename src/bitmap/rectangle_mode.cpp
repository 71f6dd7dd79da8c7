/*
 * Runs the rectangle tool one key per pass: rectangleMode prepares the screen, and
 * rectangleModeKey names itself as the next step until a leave key or Ctrl-D. Between passes
 * pixelState holds the colour that the shown cursor pixel hides.
 */
#include "bitmap/shape_common.hpp"
#include "bitmap/shape_modes.hpp"

namespace varnok {

namespace {
constexpr int drawPen = 7;

Next rectangleModeKey(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    const Key key = waitKey(ctx, InputMode::rectangleTool);
    eraseEdgeMarks(ctx);
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        markReference(ctx);
        cursorPixelOn(ctx); // the edge marks stay hidden until the next key
        return Next{rectangleModeKey};
    }
    if (isLeaveKey(key)) {
        return leaveShapeMode(ctx); // the cursor pixel stays set, as it was shown
    }
    // This comes before arrowMove, since it writes at the box's present position.
    givePixelBack(ctx);
    if (key.is(key::space)) {
        b.pixelState = 0;
        cursorPixelOff(ctx);
        return Next{rectangleModeKey};
    }
    arrowMove(ctx, key, shapeModeBounds);
    // Read before cursorPixelOn, which would make every pixel look set.
    readPixelState(ctx);
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    if (key.is(key::ctrlD)) {
        drawBox(ctx.screen, b.referenceX + cursorPixelDx, b.referenceY + cursorPixelDy,
                b.pixelCursorX + cursorPixelDx, b.pixelCursorY + cursorPixelDy, drawPen);
        eraseEdgeMarks(ctx);
        return leaveShapeMode(ctx);
    }
    return Next{rectangleModeKey};
}
} // namespace

Next rectangleMode(Context& ctx) {
    ctx.state.bitmap.pixelState = 0;
    erasePixelCursor(ctx);
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    drawModeLabel(ctx, "rect");
    return Next{rectangleModeKey};
}

} // namespace varnok

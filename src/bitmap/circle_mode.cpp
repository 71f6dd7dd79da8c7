#include "bitmap/shape_common.hpp"
#include "bitmap/shape_modes.hpp"

namespace varnok {

namespace {
constexpr int fullCircleDivisor = 20;
constexpr int arcDivisor = 2;

Next circleModeKey(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    const Key key = waitKey(ctx, InputMode::circleTool);
    eraseEdgeMarks(ctx);
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        markReference(ctx); // the reference is the centre
    }
    givePixelBack(ctx);
    if (key.is(key::space)) {
        b.pixelState = 0;
        cursorPixelOff(ctx);
        return Next{circleModeKey};
    }
    if (isLeaveKey(key)) {
        return leaveShapeMode(ctx);
    }
    arrowMove(ctx, key, shapeModeBounds);
    readPixelState(ctx);
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    const bool full = key.is(key::ctrlD);
    if (full || key.is(key::ctrlS)) {
        cursorPixelOff(ctx);
        return drawArc(ctx, full ? fullCircleDivisor : arcDivisor);
    }
    return Next{circleModeKey};
}
} // namespace

// The pixel state of the last shape mode stays: circle mode does not reset it.
Next circleMode(Context& ctx) {
    drawModeLabel(ctx, "circ");
    erasePixelCursor(ctx);
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    return Next{circleModeKey};
}

} // namespace varnok

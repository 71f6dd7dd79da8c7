/*
 * Draws a straight line from a fixed reference to a movable end. Entry marks the reference, then
 * each key is one step that moves the end, until Ctrl-D draws, Ctrl-L returns to line mode or a
 * leave key ends the tool.
 */
#include "bitmap/shape_common.hpp"
#include "bitmap/shape_modes.hpp"

namespace varnok {

namespace {
constexpr Int set = 3;

Next lineFromReferenceKey(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    const Key key = waitKey(ctx, InputMode::lineTool);
    eraseEdgeMarks(ctx);
    givePixelBack(ctx);
    if (key.is(key::space)) {
        b.pixelState = 0;
        cursorPixelOff(ctx);
        return Next{lineFromReferenceKey};
    }
    if (key.is(key::ctrlD)) {
        drawLine(ctx.screen, b.referenceX + cursorPixelDx, b.referenceY + cursorPixelDy,
                 b.pixelCursorX + cursorPixelDx, b.pixelCursorY + cursorPixelDy, -1);
        eraseEdgeMarks(ctx);
        // Line mode's next key repaints this pixel, with 0 unless it is set, which would clear the
        // line's end; lineMode would reset the state, so lineModeRedraw follows.
        b.pixelState = set;
        return Next{lineModeRedraw};
    }
    if (key.is(key::ctrlL)) {
        return Next{lineMode};
    }
    if (isLeaveKey(key)) {
        return leaveShapeMode(ctx);
    }
    arrowMove(ctx, key, shapeModeBounds);
    // Read before the cursor pixel is lit, or the state would be the cursor's own.
    readPixelState(ctx);
    cursorPixelOn(ctx);
    drawEdgeMarks(ctx);
    return Next{lineFromReferenceKey};
}
} // namespace

Next lineFromReference(Context& ctx) {
    markReference(ctx);
    cursorPixelOn(ctx);
    drawEdgeMarks(ctx);
    return Next{lineFromReferenceKey};
}

} // namespace varnok

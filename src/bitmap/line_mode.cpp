#include "bitmap/shape_common.hpp"
#include "bitmap/shape_modes.hpp"

namespace varnok {

namespace {
constexpr Int set = 3;
constexpr Int drawPen = 7;

Next lineModePoll(Context& ctx);

Next keypadStroke(Context& ctx, const Key& key) {
    BitmapModeState& b = ctx.state.bitmap;
    eraseEdgeMarks(ctx);
    cursorPixelOn(ctx);
    for (const KeypadMove& move : keypadMoves) {
        if (key.is(character(move.digit)) &&
            keypadMoveAllowed(b.pixelCursorX, b.pixelCursorY, move)) {
            b.pixelCursorX = add16(b.pixelCursorX, static_cast<Int>(move.dx));
            b.pixelCursorY = add16(b.pixelCursorY, static_cast<Int>(move.dy));
            b.penColour = drawPen;
        }
    }
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    return Next{lineModePoll};
}

// The key that ended the blink: Enter sets the pixel and space clears with it, right Shift
// strokes, Ctrl-M draws from the reference, a leave key ends the mode; others move the box.
Next lineModeKey(Context& ctx, const Key& key) {
    BitmapModeState& b = ctx.state.bitmap;
    if (key.is(key::enter)) {
        b.pixelState = set;
    }
    eraseEdgeMarks(ctx);
    if (key.is(key::space)) {
        b.penColour = 0;
    }
    if (key.isRightShiftHeld()) {
        return keypadStroke(ctx, key);
    }
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        return Next{lineFromReference};
    }
    if (isLeaveKey(key)) {
        eraseEdgeMarks(ctx);
        cursorPixelOff(ctx);
        return leaveShapeMode(ctx);
    }
    // A set pixel is left behind in the pen's colour, so a space deletes it.
    setPixel(ctx.screen, b.pixelCursorX + cursorPixelDx, b.pixelCursorY + cursorPixelDy,
             b.pixelState == set ? b.penColour : 0);
    if (key.is(key::space) && b.pixelState == set) {
        cursorPixelOff(ctx);
        drawEdgeMarks(ctx);
        return Next{lineModePoll};
    }
    arrowMove(ctx, key, lineModeBounds);
    readPixelState(ctx);
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    return Next{lineModePoll};
}

// Every poll flips the blink of the cursor pixel, key or not. The poll says which phase the last
// one showed, so a window paces the blink as it does the editor's cursor.
Next lineModePoll(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    const Key key = readKeyIn(ctx, InputMode::lineTool,
                              b.lineBlinkPhase == 1 ? Poll::toolBlink : Poll::toolBlinkOff);
    ctx.state.keyText = key;
    b.lineBlinkPhase = b.lineBlinkPhase == 1 ? Int{0} : Int{1};
    if (b.lineBlinkPhase == 1) {
        cursorPixelOn(ctx);
    } else {
        cursorPixelOff(ctx);
    }
    if (key.none()) {
        return Next{lineModePoll};
    }
    return lineModeKey(ctx, key);
}
} // namespace

Next lineMode(Context& ctx) {
    ctx.state.bitmap.pixelState = 0;
    ctx.state.bitmap.penColour = drawPen;
    return Next{lineModeRedraw};
}

Next lineModeRedraw(Context& ctx) {
    drawEdgeMarks(ctx);
    cursorPixelOn(ctx);
    ctx.state.bitmap.lineBlinkPhase = 1; // shown on: the first poll turns it off
    drawModeLabel(ctx, "line");
    return Next{lineModePoll};
}

} // namespace varnok

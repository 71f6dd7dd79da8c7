#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "bitmap/tool_helpers.hpp"

namespace varnok {

namespace {
constexpr int side = 33;     // source pixels on each side of the square
constexpr int dotLeft = 220; // the dot of source pixel (i, j) is (220 + 2i, 120 + 2j)
constexpr int dotTop = 120;
constexpr Int set = 3;
constexpr Int blinkOn = 7;
// The cursor moves a dot at a time: to the right and bottom edges of the square, and up to eight
// dots left of it and nine above.
constexpr BoxBounds dotMoves{280, 200, 180, 100};
constexpr int dotStep = 2;

// A source pixel off the screen reads as -1, so its dot shows colour 3.
void magnify(Screen& screen, int x, int y) {
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            setPixel(screen, dotLeft + 2 * i, dotTop + 2 * j, getPixel(screen, x + i, y + j));
        }
    }
}

// The dots go back to their source pixels and are cleared; a source pixel off the screen is
// not written, as setPixel draws nothing there.
void writeBack(Screen& screen, int x, int y) {
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int colour = getPixel(screen, dotLeft + 2 * i, dotTop + 2 * j);
            setPixel(screen, dotLeft + 2 * i, dotTop + 2 * j, 0);
            setPixel(screen, x + i, y + j, colour);
        }
    }
}

Next zoomPoll(Context& ctx);

// Ctrl-Z: the dot under the cursor is cleared first, so its source pixel comes back as 0.
Next endZoom(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    cursorPixelOff(ctx);
    b.pixelCursorX = b.referenceX;
    b.pixelCursorY = b.referenceY;
    writeBack(ctx.screen, b.referenceX, b.referenceY);
    return Next{bitmapModeRedisplay};
}

// The key that ended the blink. Colours 1 and 2 are not given back: such a dot
// keeps the blink's colour.
Next zoomKey(Context& ctx, const Key& key) {
    BitmapModeState& b = ctx.state.bitmap;
    if (b.pixelState == 0) {
        cursorPixelOff(ctx);
    } else if (b.pixelState == set) {
        cursorPixelOn(ctx);
    }
    if (key.is(key::space) && b.pixelState == set) {
        b.pixelState = 0;
        return Next{zoomPoll};
    }
    if (key.is(key::enter)) {
        cursorPixelOn(ctx);
    }
    moveBox(ctx, arrowDirection(key), dotStep, dotMoves);
    b.pixelState = cursorPixelColour(ctx);
    cursorPixelOn(ctx);
    return key.is(key::ctrlZ) ? endZoom(ctx) : Next{zoomPoll};
}

// Every poll flips the blink of the dot, key or not; the poll says which phase shows, so a
// window paces the blink as it does the editor's cursor.
Next zoomPoll(Context& ctx) {
    BitmapModeState& b = ctx.state.bitmap;
    const Key key = readKeyIn(ctx, InputMode::zoom,
                              b.penColour == blinkOn ? Poll::toolBlink : Poll::toolBlinkOff);
    ctx.state.keyText = key;
    b.penColour = b.penColour == blinkOn ? Int{0} : blinkOn;
    setPixel(ctx.screen, b.pixelCursorX + cursorPixelDx, b.pixelCursorY + cursorPixelDy,
             b.penColour);
    if (key.none()) {
        return Next{zoomPoll};
    }
    return zoomKey(ctx, key);
}
} // namespace

// The 33 x 33 pixels from the marked cell's top left pixel, one dot every second pixel in the
// square (220, 120)-(284, 184); the cursor starts on the dot of source pixel (14, 13). The key
// wait has taken the cross-hair off and given the cell back already.
Next zoomIn(Context& ctx) {
    EditorState& s = ctx.state;
    BitmapModeState& b = s.bitmap;
    useUpMark(ctx);
    b.referenceX = mul16(8, s.mark.column);
    b.referenceY = mul16(8, s.mark.row);
    magnify(ctx.screen, b.referenceX, b.referenceY);
    b.pixelCursorX = 244;
    b.pixelCursorY = 143;
    b.pixelState = cursorPixelColour(ctx);
    return Next{zoomPoll};
}

} // namespace varnok

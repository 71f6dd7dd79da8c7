/*
 * Sets and reads single pixels in graphics mode, keeping the last point and colour so that a
 * relative plot can start from that point.
 */
#include "platform/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

void setPixel(Screen& screen, int x, int y, int colour) {
    requireGraphicsMode(screen);
    screen.drawingColour = colourOf(colour);
    // Kept even when the point is off the screen: after x = -5, a relative step of 8 plots at 3.
    screen.lastX = x;
    screen.lastY = y;
    plotClipped(screen, x, y, screen.drawingColour);
}

void setPixelRelative(Screen& screen, int dx, int dy, int colour) {
    setPixel(screen, screen.lastX + dx, screen.lastY + dy, colour);
}

int getPixel(const Screen& screen, int x, int y) {
    requireGraphicsMode(screen);
    return onScreen(screen, x, y) ? screen.pixel(x, y) : -1;
}

int getPixel(const Screen& screen, double x, double y) {
    return getPixel(screen, static_cast<int>(roundToInt(x)), static_cast<int>(roundToInt(y)));
}

} // namespace varnok

/*
 * Sets and reads single pixels and horizontal runs in graphics mode. Writes are clipped to the
 * screen, but the last point and drawing colour are updated even when nothing was visible. The
 * revision tells front ends whether to repaint, so it moves only when a stored colour really
 * changes.
 */
#include <algorithm>

#include "machine/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

void setPixel(Screen& screen, int x, int y, int colour) {
    requireGraphicsMode(screen);
    screen.drawingColour = colourOf(colour);
    screen.lastX = x;
    screen.lastY = y;
    plotClipped(screen, x, y, screen.drawingColour);
}

void setPixelRun(Screen& screen, int x, int y, std::span<const std::uint8_t> colours) {
    requireGraphicsMode(screen);
    if (colours.empty()) {
        return;
    }
    const long long end = x + static_cast<long long>(colours.size());
    unsigned differs = 0;
    if (y >= 0 && y < Screen::height) {
        const long long first = std::max(x, 0);
        const long long last = std::min<long long>(end, screen.width());
        // A run that starts left of the screen skips its hidden colours: x = -2 with five colours
        // writes columns 0 to 2 from from[0], which is colours[2].
        std::uint8_t* target = &pixelAt(screen, 0, y) + first;
        const std::uint8_t* from = colours.data() + (first - x);
        for (long long i = 0; i < last - first; ++i) {
            const std::uint8_t colour = from[i] > 3 ? std::uint8_t{3} : from[i];
            // Gathers every differing bit, so the whole run raises the revision at most once.
            differs |= static_cast<unsigned>(target[i] ^ colour);
            target[i] = colour;
        }
    }
    const bool changed = differs != 0;
    bumpRevisionIf(screen, changed);
    screen.drawingColour = colourOf(colours.back());
    screen.lastX = static_cast<int>(end - 1);
    screen.lastY = y;
}

int getPixel(const Screen& screen, int x, int y) {
    requireGraphicsMode(screen);
    return onScreen(screen, x, y) ? screen.pixel(x, y) : -1;
}

int getPixel(const Screen& screen, double x, double y) {
    return getPixel(screen, static_cast<int>(roundToInt(x)), static_cast<int>(roundToInt(y)));
}

} // namespace varnok

#include "engine/window_layout.hpp"

#include <algorithm>

namespace varnok::app {

Size contentSize(ScreenMode mode, int scale, bool aspect) {
    // The text screen fills the graphics screen's rectangle: its pixels are half as wide, which
    // at odd scales is no whole number of window pixels (the window filters them sharply).
    (void)mode;
    const int across = scale;
    // The 4:3 shape exactly: 200 rows shown as 240 at scale 1, so rows differ in height by a
    // window pixel where 6/5 of the scale is no whole number.
    const int rowsShown = aspect ? 240 : Screen::height;
    return {Screen::graphicsWidth * across, rowsShown * across};
}

int largestScaleFitting(Size area, bool aspect) {
    constexpr int largest = 64;
    int scale = 1;
    while (scale < largest) {
        Size next = contentSize(ScreenMode::graphics, scale + 1, aspect);
        if (next.width > area.width || next.height > area.height) {
            return scale;
        }
        ++scale;
    }
    return scale;
}

Placement placeScreen(Size area, ScreenMode mode, bool aspect) {
    Size content = contentSize(mode, largestScaleFitting(area, aspect), aspect);
    if (content.width > area.width || content.height > area.height) {
        // Too small for whole pixels: shrink, keeping the shape.
        double shrink = std::min(static_cast<double>(area.width) / content.width,
                                 static_cast<double>(area.height) / content.height);
        content = {std::max(1, static_cast<int>(content.width * shrink)),
                   std::max(1, static_cast<int>(content.height * shrink))};
    }
    return {(area.width - content.width) / 2, (area.height - content.height) / 2, content.width,
            content.height};
}

} // namespace varnok::app

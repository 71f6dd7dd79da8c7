#pragma once
// Where the screen goes in the window: scaled by whole numbers so every screen pixel is a crisp
// block, centred, and optionally stretched to the 4:3 shape of the original display.

#include "machine/screen.hpp"

namespace varnok::app {

struct Size {
    int width = 0;
    int height = 0;
};

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The content size at a scale: 320 x 200 graphics pixels, s x s each, or 320 s x 240 s with
// aspect correction (exactly 4:3, rows of whole pixels a window pixel apart in height); the
// 640-wide text screen fills the same area, its pixels half as wide.
Size contentSize(ScreenMode mode, int scale, bool aspect);
// The largest scale (at least 1) whose graphics content fits the area.
int largestScaleFitting(Size area, bool aspect);
// The screen's rectangle in a drawable area of that size, centred; in an area too small for
// scale 1 the content shrinks to fit, keeping its shape.
Placement placeScreen(Size area, ScreenMode mode, bool aspect);

} // namespace varnok::app

#pragma once
// Where the window's panel goes beside the picture, and how large its text is. The panel stands
// right of the picture or below it, whichever leaves the picture the larger whole scale (right
// when they tie in a window wider than 4:3), aligned with it (tops matching at the right, left
// edges below) and a margin from the window's edges; it is left out where it would not get its
// smallest size beside a picture of scale 1, so it is never cut.

#include "engine/window_layout.hpp"

namespace varnok::app {

enum class PanelSide { none, right, below };

struct WindowLayout {
    Placement screen; // the emulated screen's rectangle
    PanelSide side = PanelSide::none;
    Placement panel;    // the panel's rectangle in window pixels
    int textPixels = 0; // the panel's font size in window pixels
    int margin = 0;     // from the window's edges, and between the picture and the panel
};

// The panel's font size: at least 15 pixels, growing with the window (a pixel per 56 of its
// smaller side as the desktop counts it, up to 30), times the desktop's scale.
int panelTextPixels(Size area, double desktopScale);
// The screen and the panel in a window of that size; without the panel, the screen as before.
WindowLayout layoutWindow(Size area, ScreenMode mode, bool aspect, bool panelWanted,
                          double desktopScale = 1.0);
// The window's first size at a screen scale: room for the screen and the narrowest panel on
// the right, so that it fits small desktops; a wider window widens the panel.
Size firstWindowSize(int scale, bool aspect, bool panelWanted, double desktopScale = 1.0);
// The largest scale whose first window fits the area, the panel included (at least 1).
int largestFirstScale(Size area, bool aspect, bool panelWanted, double desktopScale = 1.0);

} // namespace varnok::app

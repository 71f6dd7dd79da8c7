#pragma once
// Where the side panel goes in the window and what it shows, in colour numbers 0..3 drawn with
// the program's own font, so the window only scales it up by a whole number and copies it. The
// panel stands right of the screen in a window wider than 4:3 and below it otherwise; it is left
// out where the screen would not keep room for scale 1.

#include <cstdint>
#include <vector>

#include "engine/panel_model.hpp"
#include "engine/window_layout.hpp"

namespace varnok::app {

enum class PanelSide { none, right, below };

struct WindowLayout {
    Placement screen; // the emulated screen's rectangle
    PanelSide side = PanelSide::none;
    Placement panel;    // the panel's rectangle in window pixels, a whole multiple of its picture
    int panelScale = 0; // window pixels a panel pixel
    Size panelPixels;   // the panel picture's size in its own pixels
};

// The screen and the panel in a window of that size; without the panel, the screen as before.
WindowLayout layoutWindow(Size area, ScreenMode mode, bool aspect, bool panelWanted);
// The window's first size at a screen scale: room for the screen and a panel on the right.
Size firstWindowSize(int scale, bool aspect, bool panelWanted);
// The largest scale whose first window fits the area, the panel included (at least 1).
int largestFirstScale(Size area, bool aspect, bool panelWanted);

// The panel's picture: width * height colour numbers, row by row.
struct PanelPicture {
    Size size;
    std::vector<std::uint8_t> pixels;
    // Where each palette entry's line is, in the picture's pixels, so a click there selects it.
    struct Entry {
        int left = 0;
        int top = 0;
        int right = 0; // exclusive
        int bottom = 0;
        int entry = 0;
    };
    std::vector<Entry> entries;
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * size.width + x)];
    }
};
// At the right a column of lines: the drawing and the mode, the notices, the palette group, the
// keys; below three columns: the drawing, the mode and its keys; the palette; the notices. What
// does not fit the size is left out.
PanelPicture drawPanel(const PanelModel& model, PanelSide side, Size size);

} // namespace varnok::app

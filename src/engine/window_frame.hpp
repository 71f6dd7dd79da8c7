#pragma once
// What the window draws and where, without SDL: which cells of the screen changed since the
// frame last shown, and the conversion of screen pixels into the window's 32-bit pixels, each
// screen row converted once through a column map and copied to the other rows of its block.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/window_layout.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

// Screen pixels, inclusive corners; right < left is empty.
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// A window rectangle: the first pixel and the size.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frame last shown, kept cell row by cell row: only rows that changed are copied in.
class ShownFrame {
  public:
    // The 8 x 8 cells that differ from the frame shown, as rectangles of whole cells: runs of
    // changed cells along a cell row, a run joined with the same run in the rows below. The
    // extra areas (the text cursor where it was and where it is) count as changed too.
    std::vector<PixelArea> changedAreas(const Screen& screen,
                                        const std::vector<PixelArea>& extra) const;
    // The areas' pixels now show; with everything, the whole screen.
    void remember(const Screen& screen, const std::vector<PixelArea>& areas);
    void rememberAll(const Screen& screen);

  private:
    std::array<std::uint8_t, Screen::maxWidth * Screen::height> pixels_{};
};

using WindowColours = std::array<std::uint32_t, 4>;

class FrameMap {
  public:
    // The screen's place in the window, for a screen this many pixels wide. A smooth screen
    // (the text screen) whose pixels are no whole number of window pixels is scaled sharply:
    // up by the next whole number, then linearly down, so no edge blurs more than a pixel.
    void place(const Placement& placement, int screenWidth, bool smooth = false);
    // The window pixels that show the area: the first window pixel of screen pixel n is the
    // first whose own screen pixel, rounded down, is n. Blocks may differ in size by one where
    // the scale is no whole number (4:3, or a window too small).
    WindowRect windowRect(const PixelArea& area) const;
    bool filtered() const { return filtered_; }
    // Writes the area into 32-bit pixels (pitch bytes a row, width x height of them), the
    // pixels of the cursor area in colour 3.
    void draw(std::uint32_t* pixels, int pitch, Size size, const Screen& screen,
              const PixelArea& area, const WindowColours& colours, const PixelArea& cursor) const;

  private:
    // A window pixel's two neighbouring screen pixels and the weight (0 to 256) of the second.
    struct Sample {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static std::vector<Sample> samples(int size, int count);
    void drawFiltered(std::uint32_t* pixels, int pitch, Size size, const Screen& screen,
                      const PixelArea& area, const WindowColours& colours,
                      const PixelArea& cursor) const;

    Placement placement_;
    bool filtered_ = false;
    std::vector<Sample> columnSamples_; // per window column of the placement
    std::vector<Sample> rowSamples_;
    std::vector<int> columnStart_; // window x of each screen column's first pixel, then the end
    std::vector<int> rowStart_;    // window y of each screen row's first pixel, then the end
};

} // namespace varnok::app

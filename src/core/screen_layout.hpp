#pragma once
// Where the editor screen puts things, in pixels of the 320 x 200 graphics screen: the cells,
// the drawing window, the palette column, the pixel cursor in its box and how far each mode
// lets the box go. Drawing, the pixel tools and the pointer's hit tests all read it here.

#include <algorithm>
#include <optional>

#include "core/state.hpp"
#include "machine/screen.hpp"

namespace varnok {

inline constexpr int cellSize = Screen::cellSize;
// Window column and row 1 start here; screen cell (c, r) is window cell (c, r).
inline constexpr int windowFirstPixel = cellSize;
// The palette: one column of entries right of the window, an entry every nine pixel rows.
inline constexpr int paletteLeft = 312;
inline constexpr int paletteSpacing = 9;
// The pixel cursor of the bit-mapped mode is this far into its 8 x 8 box.
inline constexpr int cursorPixelDx = 4;
inline constexpr int cursorPixelDy = 3;

// How far the box may go: a move is made only while the bound holds (x < right, x > left,
// y < down, y > up, tested before the move).
struct BoxBounds {
    int right;
    int left;
    int down;
    int up;
};
// The main state moves the box by a cell and keeps it on window columns 1 to 37 and rows 1 to 23.
inline constexpr BoxBounds boxCellMoves{295, 8, 183, 8};
inline constexpr int boxCellStep = cellSize;
// The line tool lets the box go one pixel further right than the other tools.
inline constexpr BoxBounds lineModeBounds{312, 8, 184, 8};
inline constexpr BoxBounds shapeModeBounds{311, 8, 184, 8};

// A pixel of the screen.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct WindowCell {
    int column = 0;
    int row = 0;
};

constexpr bool inWindow(ScreenPoint p) {
    return p.x >= windowFirstPixel && p.x < cellSize * (windowColumns + 1) &&
           p.y >= windowFirstPixel && p.y < cellSize * (windowRows + 1);
}

// The window cell under a pixel, the nearest one for a pixel outside the window.
constexpr WindowCell windowCellAt(ScreenPoint p) {
    return {std::clamp(p.x / cellSize, 1, windowColumns),
            std::clamp(p.y / cellSize, 1, windowRows)};
}

// The palette entry (0 to 20) that a screen pixel shows, if any; the gap below an entry counts
// as the entry.
constexpr std::optional<int> paletteEntryAt(ScreenPoint p) {
    if (p.x < paletteLeft || p.x >= paletteLeft + cellSize || p.y < 0 ||
        p.y >= paletteEntries * paletteSpacing) {
        return std::nullopt;
    }
    return p.y / paletteSpacing;
}

// The box whose cursor pixel is the given pixel, kept within the bounds of every tool.
constexpr ScreenPoint toolBoxFor(ScreenPoint pixel) {
    return {std::clamp(pixel.x - cursorPixelDx, shapeModeBounds.left, shapeModeBounds.right),
            std::clamp(pixel.y - cursorPixelDy, shapeModeBounds.up, shapeModeBounds.down)};
}

} // namespace varnok

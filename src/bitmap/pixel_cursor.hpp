#pragma once
// The pixel cursor of the bit-mapped mode: an 8 x 8 box drawn as a cross-hair around its cursor
// pixel (cursorPixelDx, cursorPixelDy into it), two edge marks on the window's first row and column
// that show where it is, and the mode label at the end of the status line. Shared by the main state
// and its tools.

#include "core/context.hpp"
#include "core/screen_layout.hpp"
#include "view/status_line.hpp"

namespace varnok {

// Set the cursor pixel's column on pixel rows 8..10 and its row on pixel columns 8..10.
void drawEdgeMarks(Context& ctx);
void eraseEdgeMarks(Context& ctx);
// The four arms of the cross-hair, the cursor pixel itself left as it is, then the edge marks.
void drawPixelCursor(Context& ctx);
// Clears the arms and the cursor pixel whatever the cell showed there, and the edge marks.
void erasePixelCursor(Context& ctx);
void cursorPixelOn(Context& ctx);
void cursorPixelOff(Context& ctx);
// Colour 0..3 of the cursor pixel.
Int cursorPixelColour(const Context& ctx);
// cursorColumn, cursorRow = the window cell nearest to the box, kept inside the window even where
// a tool has taken the box beyond the last column or row.
void pixelCursorToCell(Context& ctx);
// The image of the screen cell under the box into cursorCellImage.
void captureCursorCell(Context& ctx);

// The arrow keys as a direction, (0, 0) for any other key.
struct Direction {
    int dx = 0;
    int dy = 0;
    bool any() const { return dx != 0 || dy != 0; }
};
Direction arrowDirection(const Key& key);

// Moves the box (bounds in core/screen_layout.hpp) by `distance` pixels in the direction, unless
// the bound of that direction is reached; returns whether it moved.
bool moveBox(Context& ctx, Direction direction, int distance, const BoxBounds& bounds);

} // namespace varnok

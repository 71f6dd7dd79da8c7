#pragma once
// The pixel cursor of the bit-mapped mode: an 8 x 8 box drawn as a cross-hair around its cursor
// pixel (x + 4, y + 3), two edge marks on the window's first row and column that show where it
// is, and the mode label at the end of the status line. Shared by the main state and its tools.

#include "core/context.hpp"
#include "view/status_line.hpp"

namespace varnok {

inline constexpr int windowFirstPixel = 8; // window column and row 1 start here

// Set (x + 4, 8..10) and (8..10, y + 3).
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
inline constexpr int boxCellStep = 8;
// Moves the box by `distance` pixels in the direction, unless the bound of that direction is
// reached; returns whether it moved.
bool moveBox(Context& ctx, Direction direction, int distance, const BoxBounds& bounds);

} // namespace varnok

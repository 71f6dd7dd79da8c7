#pragma once
// What the shape modes share: the reference mark, the pixel given back its state when the cursor
// moves on, single-pixel moves within each mode's bounds, and the way out.

#include "bitmap/pixel_cursor.hpp"
#include "core/context.hpp"

namespace varnok {

// With right Shift held the keypad digits (and the arrow block, which then gives the same
// digits) move the line tool's box by a pixel and leave every pixel they pass set.
struct KeypadMove {
    char digit;
    int dx;
    int dy;
    int rightBound; // the diagonals stop further left
};
inline constexpr KeypadMove keypadMoves[] = {
    {'2', 0, 1, 0},   {'8', 0, -1, 0},   {'6', 1, 0, 311}, {'4', -1, 0, 0},
    {'3', 1, 1, 272}, {'9', 1, -1, 272}, {'7', -1, -1, 0}, {'1', -1, 1, 0},
};
// Whether the box at (x, y) may make the move.
constexpr bool keypadMoveAllowed(int x, int y, const KeypadMove& move) {
    const bool across =
        move.dx == 0 || (move.dx > 0 ? x < move.rightBound : x > lineModeBounds.left);
    const bool upDown =
        move.dy == 0 || (move.dy > 0 ? y < lineModeBounds.down : y > lineModeBounds.up);
    return across && upDown;
}

// The box becomes the reference, its cursor pixel stays set, and the box moves two pixels right.
void markReference(Context& ctx);
// Set if pixelState is 3, else cleared: only colour 3 counts as set.
void givePixelBack(Context& ctx);
// An arrow key moves the box by one pixel within the bounds; a move resets penColour.
void arrowMove(Context& ctx, const Key& key, const BoxBounds& bounds);
// pixelState = the colour of the cursor pixel.
void readPixelState(Context& ctx);
// Ctrl-B or Esc: the ways out of a shape mode.
inline bool isLeaveKey(const Key& key) {
    return key.is(key::ctrlB) || key.is(key::escape);
}
// The cell nearest to the box, then the main state's start.
Next leaveShapeMode(Context& ctx);
// Line mode's redraw step, where a line drawn from the reference goes on.
Next lineModeRedraw(Context& ctx);
// Draws the circle around the reference through the direction of the cursor pixel, a point per
// pass; divisor 20 draws a full circle, 2 ten times slower so that a key can stop it.
Next drawArc(Context& ctx, int divisor);

// The angle step of an arc in whole degrees: nearest of divisor / radius + 0.5. A radius of 0
// fails with error 11.
Int arcAngleStep(Int radius, int divisor);
// The start angle in whole degrees for the cursor at (dx, dy) from the centre, screen y down;
// on the centre the previous start angle stays.
Int arcStartAngle(Int dx, Int dy, Int previous);

} // namespace varnok

#pragma once
// The keys that work on the cursor cell itself: typing, the space bar and the keypad copy that
// right Shift turns the keypad arrows into.

#include "core/context.hpp"

namespace varnok {

// Writes and draws the character's glyph, then moves right unless in the last column.
void typeCharacter(Context& ctx, int code);
// The space bar: like typing a blank over text, like a delete over a symbol.
void eraseCursorCell(Context& ctx);
// Right Shift held: "2", "8", "6" and "4" copy the cursor cell's glyph along the cursor's path,
// or shift the window at its edge. Every other key only redraws the cursor cell.
Next keypadCopy(Context& ctx);

} // namespace varnok

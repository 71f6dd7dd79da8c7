#pragma once
// What several area tools share: taking the cross-hair off without losing the cell under it, and
// using the corner mark up.

#include "core/context.hpp"

namespace varnok {

// Takes the cross-hair off and gives the cell under the box its own pixels back, so a tool
// neither sees the cross-hair nor loses the cell's pixels under it.
void liftPixelCursor(Context& ctx);
// Zoom and enlarge use the mark up: its cell becomes blank in the drawing (through the window
// position kept with the mark) and on the screen.
void useUpMark(Context& ctx);

} // namespace varnok

#pragma once
// The area tools of the bit-mapped main state, one per key. The main state's key wait
// (bitmap_mode.cpp) reaches them; each one is a step and returns where the mode goes on:
//
//   turnObject    Ctrl-T, only while the corner mark is present  -> Next{bitmapModeKeyWait}
//   installObject Ctrl-I and Tab                                 -> Next{bitmapModeKeyWait}
//   shadeFine     "f"                                            -> Next{bitmapModeRedisplay}
//   shadeCoarse   "F"                                            -> Next{bitmapModeRedisplay}
//   fillArea      Ctrl-F                                         -> Next{bitmapModeRedisplay}
//   enlargeArea   Ctrl-X, only while the mark is present         -> Next{bitmapModeRedisplay}
//   zoomIn        Ctrl-Z, only while the mark is present         -> its own key loop as further
//                 steps, which on Ctrl-Z end at Next{bitmapModeRedisplay}
//   oopsRestore   Ctrl-O: not a step; it runs first and the key then goes on through the key
//                 wait like an unassigned key
//
// On entry to turn, install, fill and shade the cross-hair is still on the screen and
// cursorCellImage holds the cell under the box as it was without it; enlarge and zoom are entered
// with the cross-hair already erased and the cell given back. A tool that goes to the redisplay
// must take the cross-hair off first (the redisplay captures the cell under the box again). A
// failure inside a tool resumes at the key wait without a message (bitmapFailureHandler).

#include "core/context.hpp"

namespace varnok {

Next turnObject(Context& ctx);
Next installObject(Context& ctx);
Next shadeFine(Context& ctx);
Next shadeCoarse(Context& ctx);
Next fillArea(Context& ctx);
Next enlargeArea(Context& ctx);
Next zoomIn(Context& ctx);
void oopsRestore(Context& ctx);

} // namespace varnok

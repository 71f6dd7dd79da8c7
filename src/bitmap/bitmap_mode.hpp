#pragma once
// Ctrl-B: the bit-mapped mode, which edits the pixels of the drawing window on the screen. It is
// one key loop with three entry points; its tools end by going to one of them, and Esc goes back
// to the top of the edit loop.

#include "core/context.hpp"

namespace varnok {

// Puts the box on the cell cursorColumn, cursorRow, arms the mode's failure handler, then the
// redisplay.
Next bitmapModeStart(Context& ctx);
// Captures the cell under the box, draws the cross-hair and the label "btmp", then the key wait.
Next bitmapModeRedisplay(Context& ctx);
// Waits for one key of the main state and acts on it.
Next bitmapModeKeyWait(Context& ctx);
// A failure in the mode or its tools: on at the key wait, without a message.
Next bitmapFailureHandler(Context& ctx);

} // namespace varnok

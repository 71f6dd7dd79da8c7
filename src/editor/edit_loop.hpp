#pragma once
// The edit loop: each pass is one step; the driver runs pass after pass.

#include "core/context.hpp"

namespace varnok {

// Entry: the cursor takes the saved position, then the passes begin.
Next editLoop(Context& ctx);
// The top of the loop: one pass.
Next topOfEditLoop(Context& ctx);

} // namespace varnok

#pragma once
// Ctrl-X: the pads of the current drawing copied into another drawing.

#include "core/context.hpp"

namespace varnok {

// Asks for the target drawing (1 to 6) in the message box; Enter copies, Esc leaves.
Next transferPads(Context& ctx);

} // namespace varnok

#pragma once
// F1 to F10, the general failure handler and the help screen.

#include "core/context.hpp"

namespace varnok {

// keyText holds NUL and a scan code 59..68.
Next functionKeyDispatch(Context& ctx);
Next generalFailureHandler(Context& ctx);
Next showHelpScreen(Context& ctx);

} // namespace varnok

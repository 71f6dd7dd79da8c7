#pragma once
// F1 to F10 and the general failure handler.

#include "core/context.hpp"

namespace varnok {

// keyText holds NUL and a scan code 59..68.
Next functionKeyDispatch(Context& ctx);
Next generalFailureHandler(Context& ctx);

} // namespace varnok

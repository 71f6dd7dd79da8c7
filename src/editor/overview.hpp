#pragma once
// Ctrl-Z: the whole drawing, reduced, until Ctrl-Z again.

#include "core/context.hpp"

namespace varnok {

Next showOverview(Context& ctx);

} // namespace varnok

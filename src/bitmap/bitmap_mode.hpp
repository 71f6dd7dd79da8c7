#pragma once
// Ctrl-B: the pixel editor (not yet built).

#include "core/context.hpp"

namespace varnok {

Next bitmapModeStart(Context& ctx);

} // namespace varnok

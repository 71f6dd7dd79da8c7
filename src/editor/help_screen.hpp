#pragma once
// F1: the two help pages, a key turning each.

#include "core/context.hpp"

namespace varnok {

Next showHelpScreen(Context& ctx);

} // namespace varnok

#pragma once
// F8: the current drawing to the dot-matrix printer.

#include "core/context.hpp"

namespace varnok {

Next printDrawing(Context& ctx);

} // namespace varnok

#pragma once
// F10: leaving the program, with the optional save of the upper glyph half.

#include "core/context.hpp"

namespace varnok {

Next exitProgram(Context& ctx);

} // namespace varnok

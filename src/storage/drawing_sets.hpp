#pragma once
// F2: the directory of drawing files and the drawing-set menu.

#include "core/context.hpp"

namespace varnok {

Next showDirectory(Context& ctx);
void drawingSetMenu(Context& ctx);

} // namespace varnok

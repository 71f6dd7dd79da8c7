#pragma once
// Moving the window over the drawing between its fixed positions.

#include "core/context.hpp"

namespace varnok {

Next shiftWindowLeft(Context& ctx);
Next shiftWindowRight(Context& ctx);
Next shiftWindowUp(Context& ctx);
Next shiftWindowDown(Context& ctx);
Next redrawAfterColumnShift(Context& ctx);
Next redrawAfterRowShift(Context& ctx);
// Alt-1 to Alt-8: the row redraw without saving the cursor first.
Next redrawAfterDrawingChange(Context& ctx);

} // namespace varnok

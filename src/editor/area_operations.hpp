#pragma once
// Rectangles of cells from the corner mark to the cursor: marking, copy, cut, paste and erase.

#include "core/context.hpp"

namespace varnok {

void setCornerMark(Context& ctx);
Next eraseArea(Context& ctx);
Next copyArea(Context& ctx);
Next cutArea(Context& ctx);
Next pasteArea(Context& ctx);
Next returnToMark(Context& ctx);

} // namespace varnok

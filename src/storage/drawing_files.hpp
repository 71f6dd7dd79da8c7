#pragma once
// F9 and F3: a drawing saved to or loaded from its drawing file, and the title block.

#include "core/context.hpp"

namespace varnok {

enum class NameEntryOutcome { enter, escape };

NameEntryOutcome enterDrawingName(Context& ctx, std::string_view prompt);
void writeTitleBlock(Context& ctx);
Next saveDrawing(Context& ctx);
Next loadDrawing(Context& ctx);

} // namespace varnok

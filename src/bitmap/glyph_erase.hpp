#pragma once
// Ctrl-E in the character editor: frees the user glyph in the cell under the cursor, after a
// "y" in the message box.

#include "core/context.hpp"

namespace varnok {

Next eraseGlyphDefinition(Context& ctx);

} // namespace varnok

#pragma once
// Ctrl-B and Ctrl-E: the pixel editor and glyph erasing (not yet built).

#include "core/context.hpp"

namespace varnok {

Next bitmapModeStart(Context& ctx);
Next eraseGlyphDefinition(Context& ctx);

} // namespace varnok

#pragma once
// The printer code file written at start-up and the two halves of the glyph table loaded.

#include "core/context.hpp"

namespace varnok {

void writePrinterCodeFile(Context& ctx);
void loadGlyphTable(Context& ctx);
// The lower half alone (handler B), then handler C armed, as after both halves.
void loadLowerGlyphHalf(Context& ctx);
Next startupHandlerA(Context& ctx);
Next startupHandlerB(Context& ctx);
Next startupHandlerC(Context& ctx);

} // namespace varnok

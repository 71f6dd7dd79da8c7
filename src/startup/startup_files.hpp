#pragma once
// The printer code file written at start-up and the two halves of the glyph table loaded.

#include "core/context.hpp"

namespace varnok {

void writePrinterCodeFile(Context& ctx);
void loadGlyphTable(Context& ctx);
// The lower half alone (its handler), then the upper half's handler armed, as after both.
void loadLowerGlyphHalf(Context& ctx);
// The failure handlers, by the file that failed. The printer code file and the lower glyph half
// send the user back to the questions; without the upper half the editor starts anyway.
Next printerCodeFileFailed(Context& ctx);
Next lowerGlyphFileFailed(Context& ctx);
Next upperGlyphFileFailed(Context& ctx);

} // namespace varnok

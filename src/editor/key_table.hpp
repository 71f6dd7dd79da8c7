#pragma once
// The edit loop's table of keys, tried in order after typing: cursor and palette moves, the
// placing of glyphs and their variants, and the keys that start other operations.

#include "core/context.hpp"

namespace varnok {

// Acts on keyText by the first entry that matches; a key without an entry is ignored.
Next keyTableAction(Context& ctx);
// The offset of the Alt glyph keys for the palette group shown: 0, 84, 84 or 260.
Int altGroupOffset(Int paletteGroup);

} // namespace varnok

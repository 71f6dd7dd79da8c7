#include "bitmap/bitmap_mode.hpp"

#include "core/continuations.hpp"

namespace varnok {

// Not built yet: these keys return to the edit loop.
Next bitmapModeStart(Context&) {
    return Next{topOfEditLoop};
}
Next eraseGlyphDefinition(Context&) {
    return Next{topOfEditLoop};
}

} // namespace varnok

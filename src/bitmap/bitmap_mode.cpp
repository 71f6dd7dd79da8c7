#include "bitmap/bitmap_mode.hpp"

#include "core/continuations.hpp"

namespace varnok {

// Not built yet: this key returns to the edit loop.
Next bitmapModeStart(Context&) {
    return Next{topOfEditLoop};
}

} // namespace varnok

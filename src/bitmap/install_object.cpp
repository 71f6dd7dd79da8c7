#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"

namespace varnok {

// Not built yet: the key does nothing.
Next installObject(Context&) {
    return Next{bitmapModeKeyWait};
}

} // namespace varnok

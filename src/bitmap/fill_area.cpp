#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"

namespace varnok {

// Not built yet: the key only takes the cross-hair off before the redisplay.
Next fillArea(Context& ctx) {
    erasePixelCursor(ctx);
    return Next{bitmapModeRedisplay};
}

} // namespace varnok

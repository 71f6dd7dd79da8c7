#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"

namespace varnok {

// Not built yet: the keys only take the cross-hair off before the redisplay.
Next shadeFine(Context& ctx) {
    erasePixelCursor(ctx);
    return Next{bitmapModeRedisplay};
}
Next shadeCoarse(Context& ctx) {
    erasePixelCursor(ctx);
    return Next{bitmapModeRedisplay};
}

} // namespace varnok

#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/tool_helpers.hpp"

namespace varnok {

namespace {
// The seed is the box's top left pixel; every colour-3 pixel is a border. The cross-hair is
// taken off with the cell given back, so the cell's own pixels under it still bound the region.
Next paintFromBox(Context& ctx, const Tile& tile) {
    liftPixelCursor(ctx);
    paintRegion(ctx.screen, ctx.state.bitmap.pixelCursorX, ctx.state.bitmap.pixelCursorY, tile);
    return Next{bitmapModeRedisplay};
}
} // namespace

Next fillArea(Context& ctx) {
    return paintFromBox(ctx, solidTile);
}
Next shadeFine(Context& ctx) {
    return paintFromBox(ctx, fineTile);
}
Next shadeCoarse(Context& ctx) {
    return paintFromBox(ctx, coarseTile);
}

} // namespace varnok

#include "bitmap/area_tools.hpp"

namespace varnok {

// An image never saved is all zero: width and height 0, so nothing is put.
void oopsRestore(Context& ctx) {
    putImage(ctx.screen, 8, 8, ctx.state.bitmap.oopsImage, PutAction::copy);
}

} // namespace varnok

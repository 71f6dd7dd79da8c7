#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/tool_helpers.hpp"

namespace varnok {

namespace {
constexpr int targetLeft = 16; // the copy starts at (16, 100)
constexpr int targetTop = 100;
constexpr int widthLimit = 281; // offsets beyond these would leave the window
constexpr int heightLimit = 93;
} // namespace

// From the marked cell's top left pixel to the box's, both included. Reads and writes in one
// pass, so a source that overlaps the copy reads pixels it has already enlarged. The key wait
// has taken the cross-hair off and given the cell back already.
Next enlargeArea(Context& ctx) {
    EditorState& s = ctx.state;
    const int left = 8 * s.mark.column;
    const int top = 8 * s.mark.row;
    const int right = 8 * s.cursorColumn;
    const int bottom = 8 * s.cursorRow;
    useUpMark(ctx);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const int dx = 2 * (x - left);
            const int dy = 2 * (y - top);
            const int colour = getPixel(ctx.screen, x, y);
            if (dx < widthLimit && dy < heightLimit) {
                setPixel(ctx.screen, targetLeft + dx, targetTop + dy, colour);
                setPixel(ctx.screen, targetLeft + 1 + dx, targetTop + dy, colour);
                setPixel(ctx.screen, targetLeft + dx, targetTop + 1 + dy, colour);
                setPixel(ctx.screen, targetLeft + 1 + dx, targetTop + 1 + dy, colour);
            }
        }
    }
    s.bitmap.pixelState = 0;
    return Next{bitmapModeRedisplay};
}

} // namespace varnok

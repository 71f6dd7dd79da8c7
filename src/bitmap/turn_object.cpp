#include <span>

#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr int imageWordsPerCell = 10; // the header and eight row words

// The ten words kept for window cell (c, r); the table is indexed (r, c, w), r fastest.
std::span<Int, imageWordsPerCell> storedImage(EditorState& s, int c, int r) {
    checkIndex(r, 0, objectStoreRows - 1);
    checkIndex(c, 0, objectStoreColumns - 1);
    const auto first = static_cast<std::size_t>(imageWordsPerCell * (r + objectStoreRows * c));
    return std::span<Int, imageWordsPerCell>(s.bitmap.objectStore.data() + first,
                                             imageWordsPerCell);
}

// Colour of pixel q (0..7) in a row word: pixels 0..3 in the low byte, leftmost in bits 7-6.
int pixelColour(Int rowWord, int q) {
    const auto word = static_cast<std::uint16_t>(rowWord);
    const int shift = (q < 4 ? 0 : 8) + 6 - 2 * (q % 4);
    return (word >> shift) & 3;
}

int floorHalf(int sum) {
    return sum >= 0 ? sum / 2 : -((1 - sum) / 2);
}
} // namespace

// Turns the cells strictly between the mark and the cell under the box by 90 degrees clockwise
// about the centre cell: pixel (X, Y) goes to (8cj + 8ci + 7 - Y, X + 8ci - 8cj). Only colours 1
// and 3 are drawn, as colour 3; set pixels that turn out of the area are drawn over the screen.
Next turnObject(Context& ctx) {
    EditorState& s = ctx.state;
    const int r1 = s.mark.row + 1;
    const int r2 = s.cursorRow - 1;
    const int c1 = s.mark.column + 1;
    const int c2 = s.cursorColumn - 1;
    // Refused before any cell is blanked when the area would not fit the table.
    if (r1 <= r2 && c1 <= c2) {
        storedImage(s, c1, r1);
        storedImage(s, c2, r2);
    }
    erasePixelCursor(ctx);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            getImage(ctx.screen, 8 * c, 8 * r, 8 * c + 7, 8 * r + 7, storedImage(s, c, r));
            drawCell(ctx, c, r, 32);
            setWindowCell(s, c, r, 32);
        }
    }
    const int ci = floorHalf(r1 + r2);
    const int cj = floorHalf(c1 + c2);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            const std::span<Int, imageWordsPerCell> image = storedImage(s, c, r);
            for (int p = 0; p <= 7; ++p) {
                for (int q = 7; q >= 0; --q) {
                    if ((pixelColour(image[static_cast<std::size_t>(2 + p)], q) & 1) != 0) {
                        setPixel(ctx.screen, 8 * (cj + ci - r) + 7 - p, 8 * (ci + c - cj) + q, 3);
                    }
                }
            }
        }
    }
    drawPixelCursor(ctx);
    return Next{bitmapModeKeyWait};
}

} // namespace varnok

#include "editor/overview.hpp"

#include <cstdint>
#include <string>

#include "editor/area_cells.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Int lastDrawingRow = drawingRows - 1;
constexpr int firstX = 16;
constexpr int lit = 3;

struct PixelPair {
    bool left = false;  // pixels 0 to 3 of a row: the low byte
    bool right = false; // pixels 4 to 7: the high byte
};

// Any colour but 0 lights a pixel. Glyphs 0 and 32 are tested through their table words like
// any other glyph.
PixelPair reduceHalf(const GlyphTable& table, Int glyph, int firstRow) {
    PixelPair pair;
    if (!namesGlyph(glyph)) {
        return pair;
    }
    for (int w = firstRow; w < firstRow + 4; ++w) {
        const std::uint16_t word = table.word(glyph, w);
        pair.left = pair.left || (word & 0x00FFu) != 0;
        pair.right = pair.right || (word & 0xFF00u) != 0;
    }
    return pair;
}

// One pixel row of the picture: glyph rows 0 to 3 (half 0) or 4 to 7 (half 1) of drawing row r.
void drawOverviewRow(Context& ctx, Int r, int half) {
    const EditorState& s = ctx.state;
    const int y = 2 * r + 16 + half;
    setPixel(ctx.screen, firstX, y, 0);
    for (Int c = 1; c <= s.drawingColumns; c = add16(c, 1)) {
        const Int glyph = s.drawingStore.cell(r, c, s.currentDrawing);
        const PixelPair pair = reduceHalf(s.glyphTable, glyph, 4 * half);
        setPixel(ctx.screen, 2 * c + 15, y, pair.left ? lit : 0);
        setPixel(ctx.screen, 2 * c + 16, y, pair.right ? lit : 0);
    }
}
} // namespace

// Two by two screen pixels for each cell, drawn over the editor screen without clearing it.
Next showOverview(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    for (Int r = 1; r <= lastDrawingRow; r = add16(r, 1)) {
        drawOverviewRow(ctx, r, 0);
        drawOverviewRow(ctx, r, 1);
    }
    while (!waitKey(ctx).is(key::ctrlZ)) {
        // every other key is read and discarded
    }
    restoreSavedCursor(s);
    return Next{drawEditorScreen};
}

} // namespace varnok

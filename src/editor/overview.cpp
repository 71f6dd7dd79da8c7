#include "editor/overview.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editor/area_cells.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Int lastDrawingRow = drawingRows - 1;
constexpr int firstX = 16;
constexpr std::uint8_t lit = 3;

// What a glyph shows in the overview, four bits: for glyph rows 0 to 3 (bits 0 and 1) and
// 4 to 7 (bits 2 and 3), whether pixels 0 to 3 (the low byte) and 4 to 7 (the high byte) of any
// of the rows are lit. Any colour but 0 lights a pixel; glyphs 0 and 32 are tested through
// their table words like any other glyph, and a number that names no glyph shows nothing.
std::uint8_t glyphReduction(const GlyphTable& table, Int glyph) {
    if (!namesGlyph(glyph)) {
        return 0;
    }
    const std::array<std::uint16_t, 8> rows = table.rowsOf(glyph);
    unsigned bits = 0;
    for (std::size_t w = 0; w < rows.size(); ++w) {
        const unsigned half = w < 4 ? 0 : 2;
        bits |= ((rows[w] & 0x00FFu) != 0 ? 1u : 0u) << half;
        bits |= ((rows[w] & 0xFF00u) != 0 ? 2u : 0u) << half;
    }
    return static_cast<std::uint8_t>(bits);
}

// The reductions of the glyphs one overview shows, each worked out the first time it is needed:
// built from the table as it stands, so it can never be out of date with a glyph's pixels.
class GlyphReductions {
  public:
    explicit GlyphReductions(const GlyphTable& table) : table_(table) {}
    std::uint8_t of(Int glyph) {
        if (!namesGlyph(glyph)) {
            return 0;
        }
        std::uint8_t& known = known_[static_cast<std::size_t>(glyph)];
        if (known == 0) {
            known = static_cast<std::uint8_t>(glyphReduction(table_, glyph) | worked);
        }
        return known;
    }

  private:
    static constexpr std::uint8_t worked = 0x80;
    const GlyphTable& table_;
    std::array<std::uint8_t, glyphCount> known_{};
};

// The two pixel rows of drawing row r: glyph rows 0 to 3 at y = 2 r + 16, 4 to 7 below, each
// from x = 16 (always 0) on, two pixels a column.
void drawOverviewRows(Context& ctx, GlyphReductions& reductions, Int r) {
    const EditorState& s = ctx.state;
    std::array<std::array<std::uint8_t, 1 + 2 * drawingMaxColumns>, 2> rows{};
    std::size_t n = 1;
    for (Int c = 1; c <= s.drawingColumns; c = add16(c, 1), n += 2) {
        const unsigned bits = reductions.of(s.drawingStore.cell(r, c, s.currentDrawing));
        for (std::size_t half = 0; half < rows.size(); ++half) {
            rows[half][n] = (bits & (1u << (2 * half))) != 0 ? lit : 0;
            rows[half][n + 1] = (bits & (2u << (2 * half))) != 0 ? lit : 0;
        }
    }
    for (std::size_t half = 0; half < rows.size(); ++half) {
        setPixelRun(ctx.screen, firstX, 2 * r + 16 + static_cast<int>(half),
                    std::span(rows[half].data(), n));
    }
}
} // namespace

// Two by two screen pixels for each cell, drawn over the editor screen without clearing it.
Next showOverview(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    GlyphReductions reductions(s.glyphTable);
    for (Int r = 1; r <= lastDrawingRow; r = add16(r, 1)) {
        drawOverviewRows(ctx, reductions, r);
    }
    while (!waitKey(ctx, InputMode::overview).is(key::ctrlZ)) {
        // every other key is read and discarded
    }
    restoreSavedCursor(s);
    return Next{drawEditorScreen};
}

} // namespace varnok

#include "view/editor_screen.hpp"

#include <array>

#include "core/continuations.hpp"
#include "core/screen_layout.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
constexpr CellPixels blankCell{};

void putGlyph(Screen& screen, const EditorState& s, int x, int y, Int glyph) {
    putCellPixels(screen, x, y, s.glyphTable.pixelsOf(glyph));
}

// What a cell of the drawing shows: its glyph, or the blank cell.
const CellPixels& cellPixelsOf(const EditorState& s, Int glyph) {
    return showsEmpty(glyph) ? blankCell : s.glyphTable.pixelsOf(glyph);
}

// Glyph text and the palette show only the character font and the symbol library.
void putLowerGlyph(Context& ctx, int x, int y, Int glyph) {
    checkIndex(glyph, 0, glyphsPerHalf - 1);
    putGlyph(ctx.screen, ctx.state, x, y, glyph);
}

Int rulerGlyph(Int drawingPosition, Int firstLabel, Int tick) {
    if (drawingPosition % 10 == 0) {
        return add16(firstLabel, static_cast<Int>(drawingPosition / 10));
    }
    return tick;
}
} // namespace

void drawCell(Screen& screen, const EditorState& state, int column, int row, Int glyph) {
    const int x = cellSize * column;
    const int y = cellSize * row;
    if (showsEmpty(glyph)) {
        putCellPixels(screen, x, y, blankCell);
        return;
    }
    putGlyph(screen, state, x, y, glyph);
}

void drawCell(Context& ctx, int column, int row, Int glyph) {
    drawCell(ctx.screen, ctx.state, column, row, glyph);
}

void drawPaletteEntry(Context& ctx, int entry, Int glyph) {
    putLowerGlyph(ctx, paletteLeft, paletteSpacing * entry, glyph == 0 ? Int{32} : glyph);
}

void drawGlyphText(Context& ctx, int column, int row, std::string_view text) {
    int x = cellSize * column;
    const int y = cellSize * row;
    for (const char c : text) {
        const auto code = static_cast<Int>(static_cast<unsigned char>(c));
        if (showsEmpty(code)) { // a byte always names a glyph: only 0 and 32
            putCellPixels(ctx.screen, x, y, blankCell);
        } else {
            putLowerGlyph(ctx, x, y, code);
        }
        x += cellSize;
    }
}

void drawPalette(Context& ctx) {
    for (int r = 0; r < paletteEntries; ++r) {
        drawPaletteEntry(ctx, r, static_cast<Int>(paletteGlyph(ctx.state.paletteGroup, r)));
    }
}

Int columnRulerGlyph(const EditorState& state, int column) {
    return rulerGlyph(add16(state.windowLeft, static_cast<Int>(column)), 11, 7);
}

Int rowRulerGlyph(const EditorState& state, int row) {
    return rulerGlyph(add16(state.windowTop, static_cast<Int>(row)), 23, 8);
}

void drawColumnRuler(Context& ctx) {
    for (int c = 0; c <= windowColumns; ++c) {
        drawCell(ctx, c, 0, columnRulerGlyph(ctx.state, c));
    }
}

void drawRowRuler(Context& ctx) {
    for (int r = 1; r <= windowRows; ++r) {
        drawCell(ctx, 0, r, rowRulerGlyph(ctx.state, r));
    }
}

void drawWindowCell(Context& ctx, int column, int row) {
    drawCell(ctx, column, row, windowCell(ctx.state, column, row));
}

// Column by column, each read from the store once and put as one run of cells.
void drawWindow(Context& ctx) {
    const EditorState& s = ctx.state;
    checkIndex(s.windowTop + 1, 0, drawingRows - 1);
    checkIndex(s.windowTop + windowRows, 0, drawingRows - 1);
    std::array<const CellPixels*, windowRows> run{};
    for (int c = 1; c <= windowColumns; ++c) {
        const auto cells = s.drawingStore.column(s.currentDrawing, s.windowLeft + c);
        for (std::size_t r = 0; r < run.size(); ++r) {
            run[r] = &cellPixelsOf(s, cells[static_cast<std::size_t>(s.windowTop + 1) + r]);
        }
        putCellRun(ctx.screen, cellSize * c, cellSize, CellRun::down, run);
    }
}

} // namespace varnok

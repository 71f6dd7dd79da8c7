#include "view/editor_screen.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "core/continuations.hpp"
#include "core/screen_layout.hpp"
#include "view/shown_cells.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
void putGlyph(Screen& screen, const EditorState& s, int x, int y, Int glyph) {
    putCellPixels(screen, x, y, s.glyphTable.pixelsOf(glyph));
}

// What a cell of the drawing shows: its glyph, or the blank cell.
const CellPixels& cellPixelsOf(const EditorState& s, Int glyph) {
    return showsEmpty(glyph) ? blankCellPixels() : s.glyphTable.pixelsOf(glyph);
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
        putCellPixels(screen, x, y, blankCellPixels());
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

// One run of the cells that fit on the screen's row; a cell beyond it fails as its put does.
void drawGlyphText(Context& ctx, int column, int row, std::string_view text) {
    std::array<const CellPixels*, Screen::graphicsWidth / cellSize> run{};
    const std::size_t fits = column >= 0 && column < static_cast<int>(run.size())
                                 ? run.size() - static_cast<std::size_t>(column)
                                 : 0;
    const std::size_t count = std::min(text.size(), fits);
    for (std::size_t i = 0; i < count; ++i) {
        // A byte always names a lower glyph: only 0 and 32 show empty.
        run[i] = &cellPixelsOf(ctx.state, static_cast<Int>(static_cast<unsigned char>(text[i])));
    }
    putCellRun(ctx.screen, cellSize * column, cellSize * row, CellRun::across,
               std::span(run.data(), count));
    if (count < text.size()) {
        putLowerGlyph(ctx, cellSize * (column + static_cast<int>(count)), cellSize * row,
                      static_cast<Int>(static_cast<unsigned char>(text[count])));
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
    std::array<const CellPixels*, windowColumns + 1> run{};
    for (std::size_t c = 0; c < run.size(); ++c) {
        run[c] = &cellPixelsOf(ctx.state, columnRulerGlyph(ctx.state, static_cast<int>(c)));
    }
    putCellRun(ctx.screen, 0, 0, CellRun::across, run);
}

void drawRowRuler(Context& ctx) {
    std::array<const CellPixels*, windowRows> run{};
    for (std::size_t r = 0; r < run.size(); ++r) {
        run[r] = &cellPixelsOf(ctx.state, rowRulerGlyph(ctx.state, static_cast<int>(r) + 1));
    }
    putCellRun(ctx.screen, 0, cellSize, CellRun::down, run);
}

void drawWindowCell(Context& ctx, int column, int row) {
    drawCell(ctx, column, row, windowCell(ctx.state, column, row));
}

// Column by column, each column's cells looked up side by side as the store keeps them; then
// row by row, each row one run of cells across: the rows of a cell row lie in a few thousand
// bytes of the screen, so that its cells are written while they are in the cache.
void drawWindow(Context& ctx) {
    const EditorState& s = ctx.state;
    checkIndex(s.windowTop + 1, 0, drawingRows - 1);
    checkIndex(s.windowTop + windowRows, 0, drawingRows - 1);
    const bool wide = wideShownCells();
    std::array<const CellPixels*, windowColumns * windowRows> cells;
    for (std::size_t c = 0; c < windowColumns; ++c) {
        const auto column =
            s.drawingStore.column(s.currentDrawing, s.windowLeft + static_cast<Int>(c) + 1);
        shownCells(column.subspan(static_cast<std::size_t>(s.windowTop) + 1, windowRows),
                   s.glyphTable, &cells[c * windowRows], wide);
    }
    putCellBlock(ctx.screen, cellSize, cellSize, {windowColumns, windowRows}, cells);
}

} // namespace varnok

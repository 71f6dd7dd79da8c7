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
    return showsEmpty(glyph) ? blankCellPixels : s.glyphTable.pixelsOf(glyph);
}

// Glyph text and the palette show only the character font and the symbol library.
void putLowerGlyph(Context& ctx, int x, int y, Int glyph) {
    checkIndex(glyph, 0, glyphsPerHalf - 1);
    putGlyph(ctx.screen, ctx.state, x, y, glyph);
}

// Every tenth position gets a label, the others the tick: with firstLabel 11, position 30 gives
// glyph 14 and position 31 the tick.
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
        putCellPixels(screen, x, y, blankCellPixels);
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
    // With windowLeft 15, column 5 is drawing position 20 and gets label glyph 13.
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

namespace {
std::array<const CellPixels*, windowRows> rowRulerCells(const EditorState& state) {
    std::array<const CellPixels*, windowRows> run{};
    for (std::size_t r = 0; r < run.size(); ++r) {
        run[r] = &cellPixelsOf(state, rowRulerGlyph(state, static_cast<int>(r) + 1));
    }
    return run;
}
} // namespace

void drawRowRuler(Context& ctx) {
    putCellRun(ctx.screen, 0, cellSize, CellRun::down, rowRulerCells(ctx.state));
}

void drawWindowCell(Context& ctx, int column, int row) {
    drawCell(ctx, column, row, windowCell(ctx.state, column, row));
}

namespace {
// The window's cells column by column, each column's looked up side by side as the store keeps
// them, after `lead` columns of other cells.
template <std::size_t lead>
void windowCellsAfter(const EditorState& s, std::span<const CellPixels*> cells) {
    checkIndex(s.windowTop + 1, 0, drawingRows - 1);
    checkIndex(s.windowTop + windowRows, 0, drawingRows - 1);
    const bool wide = wideShownCells();
    for (std::size_t c = 0; c < windowColumns; ++c) {
        const auto column =
            s.drawingStore.column(s.currentDrawing, s.windowLeft + static_cast<Int>(c) + 1);
        shownCells(column.subspan(static_cast<std::size_t>(s.windowTop) + 1, windowRows),
                   s.glyphTable, &cells[(lead + c) * windowRows], wide);
    }
}

// Row by row, each row one run of cells across: the rows of a cell row lie in a few thousand
// bytes of the screen, so that its cells are written while they are in the cache.
template <std::size_t lead>
void putWindowBlock(Context& ctx, std::span<const CellPixels* const> cells) {
    putCellBlock(ctx.screen, cellSize * static_cast<int>(1 - lead), cellSize,
                 {static_cast<int>(lead) + windowColumns, windowRows}, cells);
}
} // namespace

void drawWindow(Context& ctx) {
    std::array<const CellPixels*, windowColumns * windowRows> cells;
    windowCellsAfter<0>(ctx.state, cells);
    putWindowBlock<0>(ctx, cells);
}

// One block with the window: the ruler's column and the window's first cells then share the
// screen's first 32 bytes of each row, which wide copies write as one store. A window that fails
// its checks fails with the ruler drawn, as when the two are drawn one after the other.
void drawRowRulerAndWindow(Context& ctx) {
    std::array<const CellPixels*, (1 + windowColumns) * windowRows> cells;
    const std::array<const CellPixels*, windowRows> ruler = rowRulerCells(ctx.state);
    std::copy(ruler.begin(), ruler.end(), cells.begin());
    try {
        windowCellsAfter<1>(ctx.state, cells);
    } catch (...) {
        drawRowRuler(ctx);
        throw;
    }
    putWindowBlock<1>(ctx, cells);
}

} // namespace varnok

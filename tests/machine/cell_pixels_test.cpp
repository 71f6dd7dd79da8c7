#include <gtest/gtest.h>

#include <vector>

#include "machine/screen.hpp"
#include "machine/screen_pixels.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::errorOf;
using test::graphicsScreen;

// Forty cells that differ from each other in every row, each of all four colours.
std::vector<CellPixels> patternedCells() {
    std::vector<CellPixels> cells(40);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        for (std::size_t row = 0; row < 8; ++row) {
            std::uint64_t pixels = 0;
            for (std::size_t x = 0; x < 8; ++x) {
                pixels |= std::uint64_t{(c * 7 + row * 3 + x * x + c * row) % 4} << (8 * x);
            }
            cells[c][row] = pixels;
        }
    }
    return cells;
}

std::vector<const CellPixels*> pointersTo(const std::vector<CellPixels>& cells, std::size_t n) {
    std::vector<const CellPixels*> run;
    for (std::size_t i = 0; i < n; ++i) {
        run.push_back(&cells[i]);
    }
    return run;
}

// A run puts its cells as the same cells put one after another would, on and off the grid of
// cells, across and down, of every length; the revision moves only when a pixel changed.
TEST(CellPixels, ARunIsItsCellsPutOneAfterAnother) {
    const std::vector<CellPixels> cells = patternedCells();
    struct Start {
        int x;
        int y;
    };
    for (const CellRun run : {CellRun::across, CellRun::down}) {
        const std::size_t most = run == CellRun::across ? 40 : 25;
        for (const Start start : {Start{0, 0}, Start{3, 5}}) {
            for (std::size_t n = 1; n + (start.x != 0 ? 1 : 0) <= most; ++n) {
                const std::vector<const CellPixels*> cellRun = pointersTo(cells, n);
                Screen expected = graphicsScreen();
                int x = start.x;
                int y = start.y;
                for (const CellPixels* cell : cellRun) {
                    putCellPixels(expected, x, y, *cell);
                    (run == CellRun::across ? x : y) += 8;
                }
                Screen screen = graphicsScreen();
                putCellRun(screen, start.x, start.y, run, cellRun);
                ASSERT_EQ(screen.pixels, expected.pixels) << n << " at " << start.x;
                EXPECT_EQ(screen.lastX, expected.lastX) << n;
                EXPECT_EQ(screen.lastY, expected.lastY) << n;
                const std::uint64_t revision = screen.revision;
                EXPECT_NE(revision, graphicsScreen().revision) << "the cells changed pixels";
                putCellRun(screen, start.x, start.y, run, cellRun);
                EXPECT_EQ(screen.revision, revision) << "the same cells again change nothing";
            }
        }
    }
}

// The wide copies (four cells a store) and the narrow ones (two) write the same pixels, and tell
// a change in any one pixel of any cell of a run of any length, and no change where none is.
TEST(CellPixels, WideAndNarrowCopiesAgree) {
    const std::vector<CellPixels> cells = patternedCells();
    std::vector<bool> widths{false};
    if (screen_detail::wideCellCopies()) {
        widths.push_back(true);
    }
    for (const bool wide : widths) {
        for (std::size_t n = 0; n <= cells.size(); ++n) {
            const std::vector<const CellPixels*> run = pointersTo(cells, n);
            Screen expected = graphicsScreen();
            putCellRun(expected, 0, 8, CellRun::across, run);
            Screen screen = graphicsScreen();
            EXPECT_EQ(screen_detail::copyCellsAcross(run, &screen.pixels[8 * 320], 320, wide),
                      n > 0)
                << n << (wide ? " wide" : " narrow");
            ASSERT_EQ(screen.pixels, expected.pixels) << n << (wide ? " wide" : " narrow");
            EXPECT_FALSE(screen_detail::copyCellsAcross(run, &screen.pixels[8 * 320], 320, wide));
            for (std::size_t cell = 0; cell < n; ++cell) {
                const std::size_t row = (cell * 5) % 8;
                const std::size_t x = (cell * 3) % 8;
                std::uint8_t& pixel = screen.pixels[(8 + row) * 320 + 8 * cell + x];
                pixel ^= 1;
                EXPECT_TRUE(screen_detail::copyCellsAcross(run, &screen.pixels[8 * 320], 320, wide))
                    << "cell " << cell << " of " << n << (wide ? " wide" : " narrow");
                EXPECT_EQ(screen.pixels, expected.pixels) << "cell " << cell << " of " << n;
            }
        }
    }
}

// A run that ends before the screen's right edge leaves the pixels after it alone, and a change
// there is no change of the run; a pixel of the run's last cell, however short the run, is one.
TEST(CellPixels, ARunTouchesNoPixelPastItsEnd) {
    const std::vector<CellPixels> cells = patternedCells();
    for (std::size_t n = 1; n < 16; ++n) {
        const std::vector<const CellPixels*> run = pointersTo(cells, n);
        Screen screen = graphicsScreen();
        for (std::size_t row = 0; row < 8; ++row) {
            for (std::size_t x = 8 * n; x < 320; ++x) {
                screen.pixels[(16 + row) * 320 + x] = 2;
            }
        }
        const Screen before = screen;
        putCellRun(screen, 0, 16, CellRun::across, run);
        const std::uint64_t revision = screen.revision;
        for (std::size_t row = 0; row < 8; ++row) {
            for (std::size_t x = 8 * n; x < 320; ++x) {
                ASSERT_EQ(screen.pixels[(16 + row) * 320 + x], 2) << n << " at " << x;
            }
        }
        screen.pixels[23 * 320 + 8 * n] = 1; // just past the run's last row
        putCellRun(screen, 0, 16, CellRun::across, run);
        EXPECT_EQ(screen.revision, revision) << n;
        screen.pixels[23 * 320 + 8 * n - 1] ^= 3; // the run's last pixel
        putCellRun(screen, 0, 16, CellRun::across, run);
        EXPECT_NE(screen.revision, revision) << n;
        EXPECT_NE(before.revision, revision) << n;
    }
}

// A block given column by column draws as its rows put as runs from the top would, on and off
// the grid of cells, and leaves the last point at its bottom right cell; the revision moves only
// when a pixel changed, also for one pixel anywhere in it.
TEST(CellPixels, ABlockIsItsRowsPutAsRuns) {
    const std::vector<CellPixels> cells = patternedCells();
    struct Case {
        int x;
        int y;
        CellBlock block;
    };
    const std::vector<Case> cases{
        {0, 0, {1, 1}},   {8, 8, {39, 23}}, {0, 0, {40, 25}},  {3, 5, {5, 3}},
        {304, 8, {2, 7}}, {16, 0, {3, 1}},  {8, 192, {37, 1}}, {0, 8, {1, 24}},
    };
    for (const Case& c : cases) {
        const auto columns = static_cast<std::size_t>(c.block.columns);
        const auto rows = static_cast<std::size_t>(c.block.rows);
        std::vector<const CellPixels*> byColumn(columns * rows);
        for (std::size_t i = 0; i < byColumn.size(); ++i) {
            byColumn[i] = &cells[(i * 7) % cells.size()];
        }
        Screen expected = graphicsScreen();
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<const CellPixels*> run;
            for (std::size_t col = 0; col < columns; ++col) {
                run.push_back(byColumn[col * rows + r]);
            }
            putCellRun(expected, c.x, c.y + 8 * static_cast<int>(r), CellRun::across, run);
        }
        Screen screen = graphicsScreen();
        putCellBlock(screen, c.x, c.y, c.block, byColumn);
        ASSERT_EQ(screen.pixels, expected.pixels) << c.x << "," << c.y;
        EXPECT_EQ(screen.lastX, c.x + 8 * (c.block.columns - 1));
        EXPECT_EQ(screen.lastY, c.y + 8 * (c.block.rows - 1));
        const std::uint64_t revision = screen.revision;
        EXPECT_NE(revision, graphicsScreen().revision);
        putCellBlock(screen, c.x, c.y, c.block, byColumn);
        EXPECT_EQ(screen.revision, revision) << "the same block again changes nothing";
        const int px = c.x + 8 * c.block.columns - 1;
        const int py = c.y + 8 * c.block.rows - 1;
        screen.pixels[static_cast<std::size_t>(py * 320 + px)] ^= 1;
        putCellBlock(screen, c.x, c.y, c.block, byColumn);
        EXPECT_NE(screen.revision, revision) << "its last pixel mended";
        EXPECT_EQ(screen.pixels, expected.pixels);
        // Each row's copies with the pointers a column apart, in both widths.
        for (const bool wide : {false, screen_detail::wideCellCopies()}) {
            Screen rowByRow = graphicsScreen();
            for (std::size_t r = 0; r < rows; ++r) {
                const auto at =
                    static_cast<std::size_t>((c.y + 8 * static_cast<int>(r)) * 320 + c.x);
                EXPECT_TRUE(screen_detail::copyCellsAcross(&byColumn[r], columns, rows,
                                                           &rowByRow.pixels[at], 320, wide));
            }
            EXPECT_EQ(rowByRow.pixels, expected.pixels) << c.x << "," << c.y << " wide " << wide;
        }
    }
}

// A block that leaves the screen, has no cells, or is not given one cell for each of its places,
// or a block on the text screen, fails with error 5 and draws nothing.
TEST(CellPixels, AMisfitBlockDrawsNothing) {
    const std::vector<CellPixels> cells = patternedCells();
    struct Case {
        int x;
        int y;
        CellBlock block;
        std::size_t given;
    };
    const std::vector<Case> cases{
        {8, 8, {40, 1}, 40}, {0, 8, {1, 25}, 25}, {-8, 0, {2, 1}, 2}, {0, 0, {0, 3}, 0},
        {0, 0, {3, 0}, 0},   {0, 0, {4, 2}, 7},   {0, 0, {4, 2}, 9},  {0, 0, {-1, -1}, 1},
    };
    for (const Case& c : cases) {
        Screen screen = graphicsScreen();
        const Screen before = screen;
        EXPECT_EQ(
            errorOf([&] { putCellBlock(screen, c.x, c.y, c.block, pointersTo(cells, c.given)); }),
            5)
            << c.x << "," << c.y << " " << c.block.columns << "x" << c.block.rows;
        EXPECT_EQ(screen.pixels, before.pixels);
        EXPECT_EQ(screen.revision, before.revision);
    }
    Screen text;
    setTextMode(text);
    EXPECT_EQ(errorOf([&] { putCellBlock(text, 0, 0, {1, 1}, pointersTo(cells, 1)); }), 5);
}

// A run that leaves the screen anywhere, or a run on the text screen, fails with error 5 and
// draws nothing.
TEST(CellPixels, ARunOffTheScreenDrawsNothing) {
    const std::vector<CellPixels> cells = patternedCells();
    struct Case {
        int x;
        int y;
        CellRun run;
        std::size_t n;
    };
    const std::vector<Case> cases{
        {8, 0, CellRun::across, 40}, {1, 0, CellRun::across, 40}, {0, 193, CellRun::across, 1},
        {0, 8, CellRun::down, 25},   {0, 1, CellRun::down, 25},   {313, 0, CellRun::down, 1},
        {-8, 0, CellRun::across, 2}, {0, -8, CellRun::down, 2},
    };
    for (const Case& c : cases) {
        Screen screen = graphicsScreen();
        const Screen before = screen;
        EXPECT_EQ(errorOf([&] { putCellRun(screen, c.x, c.y, c.run, pointersTo(cells, c.n)); }), 5)
            << c.x << "," << c.y;
        EXPECT_EQ(screen.pixels, before.pixels);
        EXPECT_EQ(screen.revision, before.revision);
    }
    Screen text;
    setTextMode(text);
    EXPECT_EQ(errorOf([&] { putCellRun(text, 0, 0, CellRun::across, pointersTo(cells, 1)); }), 5);
}

} // namespace
} // namespace varnok

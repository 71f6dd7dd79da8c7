#include "view/shown_cells.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/state.hpp"

namespace varnok {
namespace {

// Both lookups give every number what a cell of it shows: the blank cell for 0, 32 and numbers
// that name no glyph (negative ones too), else the glyph's own pixels; at every length, so that
// the wide lookup's groups of four and what is left over after them are each checked.
TEST(ShownCells, EveryNumberShowsItsGlyphOrTheBlankCell) {
    GlyphTable table;
    table.setWord(1, 0, 0x8001);
    const std::vector<Int> numbers{0,    32,   1,     31,   33,     8191, 8192, -1,
                                   4095, 4096, 16384, 200,  -32768, 255,  32,   0,
                                   7,    8190, 64,    9000, 1,      2,    3,    32767};
    std::vector<bool> widths{false};
    if (wideShownCells()) {
        widths.push_back(true);
    }
    for (const bool wide : widths) {
        for (std::size_t start = 0; start < 4; ++start) {
            for (std::size_t n = 0; start + n <= numbers.size(); ++n) {
                std::vector<const CellPixels*> shown(n + 1, nullptr);
                shownCells(std::span(numbers).subspan(start, n), table, shown.data(), wide);
                for (std::size_t i = 0; i < n; ++i) {
                    const Int number = numbers[start + i];
                    const CellPixels* expected =
                        showsEmpty(number) ? &blankCellPixels : &table.pixelsOf(number);
                    ASSERT_EQ(shown[i], expected)
                        << number << " at " << i << " of " << n << (wide ? " wide" : " narrow");
                }
                EXPECT_EQ(shown[n], nullptr) << "nothing written past " << n;
            }
        }
    }
    EXPECT_EQ(blankCellPixels, CellPixels{});
}

} // namespace
} // namespace varnok

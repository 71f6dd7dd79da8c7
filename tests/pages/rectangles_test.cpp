// Lit pixels and printed dots as rectangles: together they cover exactly what they stand for,
// and stacked runs become one rectangle.

#include "pages/rectangles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok {
namespace {

// A picture from rows of digits, each digit a palette index.
IndexedImage pictureOf(const std::vector<std::string>& rows, std::vector<Rgb> palette) {
    IndexedImage picture;
    picture.width = static_cast<int>(rows.front().size());
    picture.height = static_cast<int>(rows.size());
    for (const std::string& row : rows) {
        for (char c : row) {
            picture.indices.push_back(static_cast<std::uint8_t>(c - '0'));
        }
    }
    picture.palette = std::move(palette);
    return picture;
}

// The picture the rectangles paint over background 0.
std::vector<std::string> painted(const std::vector<ColouredRectangle>& rectangles, int width,
                                 int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '0'));
    for (const ColouredRectangle& r : rectangles) {
        for (long long y = r.y; y < r.y + r.height; ++y) {
            for (long long x = r.x; x < r.x + r.width; ++x) {
                char& pixel = rows.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x));
                EXPECT_EQ(pixel, '0') << "rectangles overlap at " << x << ", " << y;
                pixel = static_cast<char>('0' + r.colour);
            }
        }
    }
    return rows;
}

TEST(LitPixelRectangles, CoverEveryLitPixelOnceAndMergeStackedRuns) {
    const std::vector<Rgb> screen(screenshotPalette.begin(), screenshotPalette.end());
    const std::vector<std::string> rows{
        "0333000", //
        "0333011", //
        "0333011", //
        "0002000", //
        "3000003", //
    };
    const auto rectangles = litPixelRectangles(pictureOf(rows, screen));
    EXPECT_EQ(painted(rectangles, 7, 5), rows);
    // The 3 x 3 block and the 2 x 2 block are one rectangle each; the rest single pixels.
    EXPECT_EQ(rectangles.size(), 5u);
    EXPECT_NE(std::find(rectangles.begin(), rectangles.end(), ColouredRectangle{1, 0, 3, 3, 3}),
              rectangles.end());
    // They come colour by colour, so each colour is one fill.
    EXPECT_TRUE(std::is_sorted(rectangles.begin(), rectangles.end(),
                               [](const auto& a, const auto& b) { return a.colour < b.colour; }));
}

TEST(LitPixelRectangles, EntriesOfOneColourAreOneColourAndTheBackgroundsAreUnlit) {
    // Paper colours: entries 0 and 2 are white paper, 1 and 3 black ink.
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    const auto rectangles =
        litPixelRectangles(pictureOf({"1320", "1320"}, {white, black, white, black}));
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles.front(), (ColouredRectangle{0, 0, 2, 2, 1}));
}

TEST(DotRectangles, OverlappingDotsOfOneCountMergeAndTheMostStruckIsDrawnLast) {
    PrintedPaper paper;
    paper.widthUnits = 100;
    auto& row = paper.strikes[0];
    row.assign(100, 0);
    row[0] = row[6] = row[12] = 1; // 120 dpi dots: each overlaps the next
    row[40] = 2;                   // a double strike
    row[46] = 1;                   // touching it: a run of its own
    row[80] = 40;                  // capped as the preview caps it
    auto& below = paper.strikes[dotHeightUnits];
    below.assign(100, 0);
    below[0] = below[6] = below[12] = 1; // the same run one pin lower: merged
    const auto rectangles = dotRectangles(paper);
    const std::vector<ColouredRectangle> expected{
        {0, 0, 12 + dotWidthUnits, 2 * dotHeightUnits, 1},
        {46, 0, dotWidthUnits, dotHeightUnits, 1},
        {40, 0, dotWidthUnits, dotHeightUnits, 2},
        {80, 0, dotWidthUnits, dotHeightUnits, maxPreviewStrikes},
    };
    EXPECT_EQ(rectangles, expected);
}

} // namespace
} // namespace varnok

// Where a picture lands on a PDF page: its own size with the margin around it, or fit into an
// A4 or Letter sheet, landscape for a wide picture.

#include "pages/page_layout.hpp"

#include <gtest/gtest.h>

namespace varnok {
namespace {

TEST(PageLayout, PicturesFitTheirSheetCentredAndTurnWhenWide) {
    struct Case {
        PageSize size;
        double width, height, margin;
        PagePlacement expected;
    };
    const double a4Long = 297 * pointsPerMillimetre, a4Short = 210 * pointsPerMillimetre;
    const Case cases[] = {
        // Its own size: the margin all round, nothing scaled.
        {PageSize::picture, 300, 100, 10, {320, 120, 10, 10, 1}},
        {PageSize::picture, 300, 100, 0, {300, 100, 0, 0, 1}},
        // Letter, wide: landscape, the width limits (792 - 2 * 36 = 720 for 1000).
        {PageSize::letter, 1000, 100, 36, {792, 612, 36, (612 - 72) / 2, 0.72}},
        // Letter, tall: portrait, and a small picture is enlarged to the margins.
        {PageSize::letter, 54, 72, 36, {612, 792, 36, 36, 10}},
        // A4, square: portrait.
        {PageSize::a4, 100, 100, 0, {a4Short, a4Long, 0, (a4Long - a4Short) / 2, a4Short / 100}},
    };
    for (const Case& c : cases) {
        const PagePlacement got = placePicture(c.width, c.height, {c.size, c.margin});
        EXPECT_DOUBLE_EQ(got.pageWidth, c.expected.pageWidth);
        EXPECT_DOUBLE_EQ(got.pageHeight, c.expected.pageHeight);
        EXPECT_DOUBLE_EQ(got.scale, c.expected.scale);
        EXPECT_NEAR(got.left, c.expected.left, 1e-9);
        EXPECT_NEAR(got.top, c.expected.top, 1e-9);
        // Whatever the sheet, the picture lies inside the margins.
        EXPECT_GE(got.left, c.margin - 1e-9);
        EXPECT_GE(got.top, c.margin - 1e-9);
        EXPECT_LE(got.left + c.width * got.scale, got.pageWidth - c.margin + 1e-9);
        EXPECT_LE(got.top + c.height * got.scale, got.pageHeight - c.margin + 1e-9);
    }
}

TEST(PageLayout, SizesAreNamedInAnyCase) {
    EXPECT_EQ(pageSizeNamed("A4"), PageSize::a4);
    EXPECT_EQ(pageSizeNamed("Letter"), PageSize::letter);
    EXPECT_EQ(pageSizeNamed("picture"), PageSize::picture);
    EXPECT_EQ(pageSizeNamed("a5"), std::nullopt);
}

} // namespace
} // namespace varnok

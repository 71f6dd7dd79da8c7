// Where a picture lands on a PDF page: its own size with the margin around it, or fit into an
// A4 or Letter sheet, landscape for a wide picture; and a printed paper on a printer's sheet.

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

// A printed paper on a printer's sheet: never enlarged, never turned, never over the margins.
TEST(PageLayout, PapersLieWholeOnTheSheetAtTrueSizeWhereTheyFit) {
    struct Case {
        const char* what;
        double width, length;
        Sheet sheet;
        PagePlacement expected;
    };
    const Sheet a4 = *sheetOf(PageSize::a4, 10 * pointsPerMillimetre);
    const double a4Scale = (a4.height - a4.top - a4.bottom) / 1049;
    const Case cases[] = {
        {"small, centred at true size",
         200,
         300,
         *sheetOf(PageSize::letter, 36),
         {612, 792, 206, 246, 1}},
        {"the sheet's own size without margins",
         612,
         792,
         *sheetOf(PageSize::letter, 0),
         {612, 792, 0, 0, 1}},
        {"too long for A4: scaled down by its length",
         612,
         1049,
         a4,
         {a4.width, a4.height, (a4.width - 612 * a4Scale) / 2, a4.top, a4Scale}},
        {"centred between margins that differ",
         100,
         100,
         {600, 800, 50, 0, 10, 0},
         {600, 800, 50 + (540 - 100) / 2.0, 350, 1}},
        {"margins too wide leave an inch at the centre",
         144,
         144,
         {200, 200, 90, 90, 90, 90},
         {200, 200, 64, 64, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PagePlacement got = placePaper(c.width, c.length, c.sheet);
        EXPECT_DOUBLE_EQ(got.pageWidth, c.expected.pageWidth);
        EXPECT_DOUBLE_EQ(got.pageHeight, c.expected.pageHeight);
        EXPECT_NEAR(got.scale, c.expected.scale, 1e-9);
        EXPECT_NEAR(got.left, c.expected.left, 1e-9);
        EXPECT_NEAR(got.top, c.expected.top, 1e-9);
        EXPECT_LE(got.scale, 1);
        EXPECT_GE(got.left, 0);
        EXPECT_LE(got.left + c.width * got.scale, got.pageWidth + 1e-9);
        EXPECT_LE(got.top + c.length * got.scale, got.pageHeight + 1e-9);
    }
    EXPECT_EQ(sheetOf(PageSize::picture, 10), std::nullopt);
}

TEST(PageLayout, SizesAreNamedInAnyCase) {
    EXPECT_EQ(pageSizeNamed("A4"), PageSize::a4);
    EXPECT_EQ(pageSizeNamed("Letter"), PageSize::letter);
    EXPECT_EQ(pageSizeNamed("picture"), PageSize::picture);
    EXPECT_EQ(pageSizeNamed("a5"), std::nullopt);
}

} // namespace
} // namespace varnok

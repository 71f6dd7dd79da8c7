/*
 * Checks the text font in three ways: against the glyph source it is drawn from, for codes that
 * are unexpectedly blank or unexpectedly inked, and for box-drawing lines that fail to reach the
 * cell's edge. The font gives eight row bytes for a character code, and fontPixel picks single
 * pixels out of them for the source comparison and for the side edges. The box test takes its
 * expectations from a table of arms, which edgePattern turns into the byte an edge must show.
 */
#include <gtest/gtest.h>

#include "glyphc/glyph_set.hpp"
#include "machine/font.hpp"

namespace varnok {
namespace {

glyphs::SourceFile fontSource() {
    return glyphs::readGlyphSource(std::string(VARNOK_ASSETS_DIR) + "/font/cp437.glyphs", 255);
}

// The top bit of a row byte is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01. Nothing
// is range-checked here, so callers keep x and y within 0 to 7.
bool fontPixel(int character, int x, int y) {
    return (textFont()[static_cast<std::size_t>(character)][static_cast<std::size_t>(y)] &
            (0x80 >> x)) != 0;
}

TEST(TextFont, IsTheDrawnSource) {
    const auto source = fontSource();
    ASSERT_EQ(source.glyphs.size(), 256u);
    for (const auto& glyph : source.glyphs) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Only set or clear is compared, so any nonzero source pixel counts as ink.
                EXPECT_EQ(fontPixel(glyph.number, x, y),
                          glyph.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] !=
                              0)
                    << "character " << glyph.number << " pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(TextFont, OnlyTheBlanksAreBlank) {
    for (int c = 0; c < 256; ++c) {
        const auto& rows = textFont()[static_cast<std::size_t>(c)];
        const bool blank = std::all_of(rows.begin(), rows.end(), [](auto r) { return r == 0; });
        // Equality works both ways: a blank letter fails, and so does a stray pixel in one of the
        // three blanks.
        EXPECT_EQ(blank, c == 0 || c == 32 || c == 255) << "character " << c;
    }
}

// Box-drawing characters join their neighbours: where a line leaves the cell, the edge shows
// the pixels of a single line (2 pixels at 3 and 4) or a double line (pixels 2 and 5), and an
// edge without a line is empty.
enum Arm { none, single, twin };

struct BoxCharacter {
    int code;
    Arm up, down, left, right;
};

// Runs through codes 179 to 218 without a gap, arms in the order up, down, left, right. Code 181,
// for example, is a single vertical line with a double arm to the left.
constexpr BoxCharacter boxCharacters[] = {
    {179, single, single, none, none},     {180, single, single, single, none},
    {181, single, single, twin, none},     {182, twin, twin, single, none},
    {183, none, twin, single, none},       {184, none, single, twin, none},
    {185, twin, twin, twin, none},         {186, twin, twin, none, none},
    {187, none, twin, twin, none},         {188, twin, none, twin, none},
    {189, twin, none, single, none},       {190, single, none, twin, none},
    {191, none, single, single, none},     {192, single, none, none, single},
    {193, single, none, single, single},   {194, none, single, single, single},
    {195, single, single, none, single},   {196, none, none, single, single},
    {197, single, single, single, single}, {198, single, single, none, twin},
    {199, twin, twin, none, single},       {200, twin, none, none, twin},
    {201, none, twin, none, twin},         {202, twin, none, twin, twin},
    {203, none, twin, twin, twin},         {204, twin, twin, none, twin},
    {205, none, none, twin, twin},         {206, twin, twin, twin, twin},
    {207, single, none, twin, twin},       {208, twin, none, single, single},
    {209, none, single, twin, twin},       {210, none, twin, single, single},
    {211, twin, none, none, single},       {212, single, none, none, twin},
    {213, none, single, none, twin},       {214, none, twin, none, single},
    {215, twin, twin, single, single},     {216, single, single, twin, twin},
    {217, single, none, single, none},     {218, none, single, none, single},
};

// Both patterns are symmetric, so they read the same from either end of an edge.
std::uint8_t edgePattern(Arm arm) {
    switch (arm) {
    case single:
        return 0b00011000;
    case twin:
        return 0b00100100;
    default:
        return 0;
    }
}

TEST(TextFont, BoxDrawingLinesMeetTheCellEdges) {
    for (const auto& box : boxCharacters) {
        std::uint8_t left = 0;
        std::uint8_t right = 0;
        for (int y = 0; y < 8; ++y) {
            // Gathers a side column into a byte with row 0 in the top bit, so edgePattern serves
            // all four edges. For code 196, rows 3 and 4 give 0x10 | 0x08 = 0b00011000.
            left = static_cast<std::uint8_t>(left | (fontPixel(box.code, 0, y) ? 0x80 >> y : 0));
            right = static_cast<std::uint8_t>(right | (fontPixel(box.code, 7, y) ? 0x80 >> y : 0));
        }
        const auto& rows = textFont()[static_cast<std::size_t>(box.code)];
        EXPECT_EQ(rows[0], edgePattern(box.up)) << "top edge of " << box.code;
        EXPECT_EQ(rows[7], edgePattern(box.down)) << "bottom edge of " << box.code;
        EXPECT_EQ(left, edgePattern(box.left)) << "left edge of " << box.code;
        EXPECT_EQ(right, edgePattern(box.right)) << "right edge of " << box.code;
    }
}

} // namespace
} // namespace varnok

/*
 * Checks the parser of glyph source text, first on one well-formed glyph that uses the tolerated
 * extras, then on a table of faulty texts. Each Fault row carries its own text, number limit,
 * expected line and message part, and a single parameterized test runs them all. Lines are counted
 * from 1 and include blank and comment lines, so the line numbers in the table can be checked by
 * counting newlines in the text.
 */
#include <gtest/gtest.h>

#include "glyphc/glyph_source.hpp"

namespace varnok::glyphs {
namespace {

const std::string blockOf7 = "glyph 7 tick\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "....#...\n"
                             "....#...\n";

// A comment may fill a line or follow a header or row, a blank line may stand between rows, and a
// carriage return before the newline is not taken for a ninth pixel.
TEST(GlyphSource, ReadsPixelsNamesAndLines) {
    const auto file = parseGlyphSource("; a comment\n"
                                       "\n"
                                       "glyph 300 mixed ; after the header\n"
                                       ".123#...\n"
                                       "........ ; after a row\n"
                                       "........\n"
                                       "........\n"
                                       "\n"
                                       "........\n"
                                       "........\n"
                                       "........\n"
                                       "#......#\r\n",
                                       "test.glyphs", maxGlyphNumber);
    ASSERT_EQ(file.glyphs.size(), 1u);
    const auto& glyph = file.glyphs[0];
    EXPECT_EQ(glyph.number, 300);
    EXPECT_EQ(glyph.name, "mixed");
    EXPECT_EQ(glyph.line, 3);
    EXPECT_EQ(glyph.file, "test.glyphs");
    // The digit 3 and '#' both give colour 3, and '.' gives 0.
    EXPECT_EQ(glyph.pixels[0], (std::array<std::uint8_t, 8>{0, 1, 2, 3, 3, 0, 0, 0}));
    EXPECT_EQ(glyph.pixels[7], (std::array<std::uint8_t, 8>{3, 0, 0, 0, 0, 0, 0, 3}));
    // The newline after the last row does not start a thirteenth line.
    EXPECT_EQ(file.lineCount, 12);
}

// One text that the parser must refuse. The limit maxNumber is part of the case because the same
// number can be fine for the whole table and too high for the lower half, as 4096 is.
struct Fault {
    const char* what;
    std::string text;
    int maxNumber;
    int line;
    const char* messagePart;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
// It makes a failing case show its description.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

class GlyphSourceFault : public testing::TestWithParam<Fault> {};

TEST_P(GlyphSourceFault, NamesTheFileAndLine) {
    const auto& fault = GetParam();
    try {
        parseGlyphSource(fault.text, "faulty.glyphs", fault.maxNumber);
        FAIL() << fault.what << " was accepted";
    } catch (const SourceError& error) {
        EXPECT_EQ(error.file(), "faulty.glyphs");
        EXPECT_EQ(error.line(), fault.line) << error.what();
        // The text of the exception must carry the place as well, for callers that print only
        // what().
        EXPECT_NE(std::string(error.what()).find("faulty.glyphs:" + std::to_string(fault.line)),
                  std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find(fault.messagePart), std::string::npos)
            << error.what();
    }
}

// A glyph cut short is reported where the parser notices it: at the header that stands in place of
// a row, or at the last line of the text. Rows are numbered from 0 in messages, so after two good
// rows the faulty one is row 2. A minus sign makes the word no number at all, so -1 does not get
// the range message.
INSTANTIATE_TEST_SUITE_P(
    Faults, GlyphSourceFault,
    testing::Values(
        Fault{"a duplicate number", blockOf7 + "\n" + blockOf7, maxGlyphNumber, 11,
              "defined twice (first at line 1)"},
        Fault{"a number beyond the table", "\nglyph 8192 big\n", maxGlyphNumber, 2,
              "outside 0..8191"},
        Fault{"a number beyond the lower half", "glyph 4096 upper\n", maxLowerGlyphNumber, 1,
              "outside 0..4095"},
        Fault{"a negative number", "glyph -1 minus\n", maxGlyphNumber, 1, "not a number"},
        Fault{"a short row", "glyph 1 a\n........\n.......\n", maxGlyphNumber, 3,
              "has 7 characters"},
        Fault{"a long row", "glyph 1 a\n.........\n", maxGlyphNumber, 2, "has 9 characters"},
        Fault{"a bad pixel", "glyph 1 a\n...x....\n", maxGlyphNumber, 2, "'x' is not a pixel"},
        Fault{"a colour 4", "glyph 1 a\n4.......\n", maxGlyphNumber, 2, "'4' is not a pixel"},
        Fault{"a glyph cut short by the next", "glyph 1 a\n........\n........\nglyph 2 b\n",
              maxGlyphNumber, 4, "row 2 of glyph 1"},
        Fault{"a glyph cut short by the end", "glyph 1 a\n........\n\n", maxGlyphNumber, 3,
              "ends after 1 of its 8 rows"},
        Fault{"a header without a name", "glyph 12\n", maxGlyphNumber, 1, "expected a header"},
        Fault{"a header with extra words", "glyph 12 a b\n", maxGlyphNumber, 1,
              "expected a header"},
        Fault{"a row outside a glyph", "\n........\n", maxGlyphNumber, 2, "expected a header"},
        Fault{"a name with a blank-free but odd character", "glyph 12 a.b\n", maxGlyphNumber, 1,
              "may hold only letters"}),
    [](const testing::TestParamInfo<Fault>& param) {
        // Test names may not contain spaces, so the index is used here and not the description.
        return "Case" + std::to_string(param.index);
    });

} // namespace
} // namespace varnok::glyphs

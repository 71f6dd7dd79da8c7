/*
 * Exercises the step that merges a font, a common source and a set source into the lower half of
 * the glyph table, and the faults it raises. The helpers generate source text and run it through
 * the real parser, so faults carry true file names and line numbers. By default the three sources
 * fit together with no gap and no clash, so a rejection test spoils one thing and can expect one
 * particular fault. Tests then look at the merged map, at the file bytes built from it, or at the
 * SourceError caught by expectFault.
 */
#include <gtest/gtest.h>

#include <set>

#include "glyphc/glyph_set.hpp"

namespace varnok::glyphs {
namespace {

// Source text of glyphs whose every row shows the glyph's number in a pixel pattern, so rows
// and glyphs cannot be mixed up unnoticed.
std::string sourceOf(const std::vector<int>& numbers, bool blank = false) {
    std::string text;
    for (const int n : numbers) {
        text += "glyph " + std::to_string(n) + " g" + std::to_string(n) + "\n";
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Glyph 1, row 0 gives (7 + x) % 4, that is 3, 0, 1, 2 and again, written as
                // "3.123.12". The next row starts three colours further on.
                const int colour = (n * 7 + y * 3 + x) % 4;
                // Glyph 32 and the right half of the last row of glyph 4095 have to stay blank
                // whatever the pattern says, because assembleLowerHalf rejects pixels there.
                text += blank || n == 32 || (n == 4095 && y == 7 && x >= 4) || colour == 0
                            ? '.'
                            : "123"[colour - 1];
            }
            text += "\n";
        }
    }
    return text;
}

// Both ends are included. Numbers in without are left out, which is how the tests make a gap.
std::vector<int> range(int first, int last, std::set<int> without = {}) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        if (!without.contains(n)) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

// Numbers run upwards, so after a gap the next header in the text belongs to the next higher
// number. 129 and 130 sit here and not in the set, although they fall inside the set's span.
std::vector<int> commonNumbers(std::set<int> without = {}) {
    auto numbers = range(1, 32, without);
    for (const int n : {129, 130, 4095}) {
        if (!without.contains(n)) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

std::vector<int> setNumbers(std::set<int> without = {}) {
    auto numbers = range(128, 463, without);
    // These two come from the common source. Keeping them here as well would make every assembly
    // fail as a double definition.
    std::erase_if(numbers, [](int n) { return n == 129 || n == 130; });
    return numbers;
}

// The font as '#' art: colours 0 and 3 only.
SourceFile fontFile(std::set<int> without = {}) {
    std::string text;
    for (const int n : range(0, 255, without)) {
        text += "glyph " + std::to_string(n) + " c" + std::to_string(n) + "\n";
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Character 32 is kept blank here too. For the others bit x of the number, with
                // the bits above it, is shifted by the row, so both the number and the row change
                // the picture.
                text += n != 32 && ((n >> (x % 8)) + y) % 3 == 0 ? '#' : '.';
            }
            text += "\n";
        }
    }
    // The limit of 255 is the font's own; the other two sources may use numbers up to
    // maxGlyphNumber.
    return parseGlyphSource(text, "font.glyphs", 255);
}

SourceFile commonFile(std::set<int> without = {}) {
    return parseGlyphSource(sourceOf(commonNumbers(without)), "common.glyphs", maxGlyphNumber);
}

SourceFile setFile(std::set<int> without = {}) {
    return parseGlyphSource(sourceOf(setNumbers(without)), "set.glyphs", maxGlyphNumber);
}

// Looking the line up in the parsed file spares the tests from counting lines in generated text.
// The first match wins, and -1 means the number is not in this source.
int headerLine(const SourceFile& file, int number) {
    for (const auto& glyph : file.glyphs) {
        if (glyph.number == number) {
            return glyph.line;
        }
    }
    return -1;
}

// Passes only if compile throws a SourceError with this exact file and line and with messagePart
// somewhere in its text. An exception of another type is not caught here and leaves the helper.
void expectFault(const std::function<void()>& compile, const std::string& file, int line,
                 const std::string& messagePart) {
    try {
        compile();
        FAIL() << "accepted; expected " << messagePart;
    } catch (const SourceError& error) {
        EXPECT_EQ(error.file(), file) << error.what();
        EXPECT_EQ(error.line(), line) << error.what();
        EXPECT_NE(std::string(error.what()).find(messagePart), std::string::npos) << error.what();
    }
}

TEST(GlyphSet, RowWordsPackPixelsAsTheImagesDo) {
    EXPECT_EQ(rowWord({3, 3, 3, 3, 3, 3, 3, 3}), 0xFFFF);
    EXPECT_EQ(rowWord({3, 0, 0, 0, 0, 0, 0, 0}), 0x00C0);
    EXPECT_EQ(rowWord({0, 0, 0, 1, 0, 0, 0, 0}), 0x0001);
    EXPECT_EQ(rowWord({0, 0, 0, 0, 2, 0, 0, 0}), 0x8000);
    EXPECT_EQ(rowWord({0, 0, 0, 0, 0, 0, 0, 3}), 0x0300);
    // Pixels 0 to 3 fill the low byte and 4 to 7 the high byte, two bits each with the leftmost on
    // top: 1, 2, 3, 0 is 01101100 or 0x6C, and 3, 2, 1, 0 is 0xE4.
    EXPECT_EQ(rowWord({1, 2, 3, 0, 3, 2, 1, 0}), 0xE46C);
    // The font byte has one bit per pixel, leftmost on top, so colour 3 at both ends sets bits 7
    // and 0.
    EXPECT_EQ(fontRowByte({3, 0, 0, 0, 0, 0, 0, 3}), 0x81);
}

TEST(GlyphSet, FileHoldsTheHalfInPlaneOrder) {
    const auto half = assembleLowerHalf(fontFile(), commonFile(), setFile());
    const auto file = lowerHalfFile(half);
    ASSERT_EQ(file.size(), 7u + 65535u);
    // The last two header bytes are the data length, low byte first: 0xFFFF is 65535, one less
    // than the 65536 bytes of a half.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 7),
              (std::vector<std::uint8_t>{0xFD, 0, 0, 0, 0, 0xFF, 0xFF}));
    for (const auto& [number, glyph] : half) {
        for (int w = 0; w < 8; ++w) {
            // Each plane of 8192 bytes holds one row of all 4096 glyphs. Row 2 of glyph 65 is at 7
            // + 130 + 16384 = 16521.
            const auto at = 7u + static_cast<std::size_t>(2 * number + 8192 * w);
            const unsigned expected = rowWord(glyph.pixels[static_cast<std::size_t>(w)]);
            EXPECT_EQ(file[at], expected & 0xFF) << "glyph " << number << " word " << w;
            // For row 7 of glyph 4095 the low byte is at 65541, the last in the file, so its high
            // byte has no place to be compared.
            if (at + 1 < file.size()) {
                EXPECT_EQ(file[at + 1], expected >> 8) << "glyph " << number << " word " << w;
            }
        }
    }
    // An undefined glyph is all zero.
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(file[7u + static_cast<std::size_t>(2 * 1000 + 8192 * w)], 0);
    }
}

// The font source defines all of 0 to 255 and still does not clash with the others, since its
// characters outside 33 to 127 are ignored here.
TEST(GlyphSet, TakesOnlyCharacters33To127FromTheFont) {
    const auto half = assembleLowerHalf(fontFile(), commonFile(), setFile());
    EXPECT_EQ(half.at(65).file, "font.glyphs");
    EXPECT_EQ(half.at(32).file, "common.glyphs");
    EXPECT_EQ(half.at(128).file, "set.glyphs");
    EXPECT_EQ(half.at(129).file, "common.glyphs");
    // The parts are 1 to 32, 33 to 127, 128 to 463 with 129 and 130 from the common source, and
    // the marker 4095.
    EXPECT_EQ(half.size(), 32u + 95u + 336u + 1u);
}

// A gap has no line of its own, so the fault points at the header of the next glyph, or at the
// last line of the source when no glyph follows. The two palette messages both fit 128 + 84 *
// group + 4 * entry + variant: 463 is 128 + 252 + 80 + 3.
TEST(GlyphSet, RejectsAMissingRoleWhereItBelongs) {
    const auto set = setFile({131});
    expectFault([&] { assembleLowerHalf(fontFile(), commonFile(), set); }, "set.glyphs",
                headerLine(set, 132), "glyph 131 (palette group 0 entry 0 variant 3) is missing");
    const auto common = commonFile({5});
    expectFault([&] { assembleLowerHalf(fontFile(), common, setFile()); }, "common.glyphs",
                headerLine(common, 6), "glyph 5 (message box bottom-right corner) is missing");
    const auto noMarker = commonFile({4095});
    expectFault([&] { assembleLowerHalf(fontFile(), noMarker, setFile()); }, "common.glyphs",
                noMarker.lineCount, "glyph 4095 (install corner marker) is missing");
    // One glyph can serve two roles, and the message then has to name both.
    const auto shared = commonFile({24});
    expectFault([&] { assembleLowerHalf(fontFile(), shared, setFile()); }, "common.glyphs",
                headerLine(shared, 25),
                "glyph 24 (column-ruler label 130 and row-ruler label 10) is missing");
    const auto last = setFile({463});
    expectFault([&] { assembleLowerHalf(fontFile(), commonFile(), last); }, "set.glyphs",
                last.lineCount, "glyph 463 (palette group 3 entry 20 variant 3) is missing");
}

// The fault is placed in the source merged later, in the order font, common, set, and its message
// points back to the first definition.
TEST(GlyphSet, RejectsAGlyphDefinedInTwoSources) {
    const auto common = parseGlyphSource(sourceOf(commonNumbers()) + sourceOf({65}),
                                         "common.glyphs", maxGlyphNumber);
    const auto font = fontFile();
    expectFault([&] { assembleLowerHalf(font, common, setFile()); }, "common.glyphs",
                headerLine(common, 65),
                "glyph 65 is defined twice (first at font.glyphs:" +
                    std::to_string(headerLine(font, 65)) + ")");
    const auto set =
        parseGlyphSource(sourceOf(setNumbers()) + sourceOf({130}), "set.glyphs", maxGlyphNumber);
    expectFault([&] { assembleLowerHalf(font, commonFile(), set); }, "set.glyphs",
                headerLine(set, 130), "glyph 130 is defined twice (first at common.glyphs:");
}

TEST(GlyphSet, RejectsUpperHalfNumbers) {
    // The parser accepts 4096 because its limit here is that of the whole table, so the rejection
    // has to come from the assembly.
    const auto set =
        parseGlyphSource(sourceOf(setNumbers()) + sourceOf({4096}), "set.glyphs", maxGlyphNumber);
    expectFault([&] { assembleLowerHalf(fontFile(), commonFile(), set); }, "set.glyphs",
                headerLine(set, 4096), "outside the lower half 0..4095");
}

TEST(GlyphSet, RejectsAMarkerReachingTheByteNoFileHolds) {
    for (int x = 0; x < 8; ++x) {
        // The generated marker is left out so that the handwritten one is the only glyph 4095. Its
        // first seven rows are full of pixels, which shows that only the end of row 7 is
        // restricted.
        auto text = sourceOf(commonNumbers({4095})) + "glyph 4095 marker\n";
        for (int y = 0; y < 7; ++y) {
            text += "#######.\n";
        }
        std::string lastRow(8, '.');
        lastRow[static_cast<std::size_t>(x)] = '2';
        text += lastRow + "\n";
        const auto common = parseGlyphSource(text, "common.glyphs", maxGlyphNumber);
        const auto compile = [&] { assembleLowerHalf(fontFile(), common, setFile()); };
        // Pixels 0 to 3 of row 7 lie in the low byte, which the file still holds; 4 to 7 lie in
        // the high byte, which it does not.
        if (x < 4) {
            EXPECT_NO_THROW(compile()) << "pixel " << x;
        } else {
            expectFault(compile, "common.glyphs", headerLine(common, 4095),
                        "pixels 4..7 of row 7 of glyph 4095");
        }
    }
}

TEST(GlyphSet, RejectsANonBlankBlank) {
    // A single pixel in the top left corner is enough to break the rule.
    auto text = sourceOf(commonNumbers({32})) + "glyph 32 blank\n#.......\n";
    for (int y = 1; y < 8; ++y) {
        text += "........\n";
    }
    const auto common = parseGlyphSource(text, "common.glyphs", maxGlyphNumber);
    expectFault([&] { assembleLowerHalf(fontFile(), common, setFile()); }, "common.glyphs",
                headerLine(common, 32), "glyph 32 (blank) must be blank");
}

TEST(GlyphSet, FontNeedsAllCharactersInTwoColours) {
    EXPECT_NO_THROW(checkFont(fontFile()));
    // checkFont wants all 256 characters, so a gap at 200 is a fault here although the assembly
    // takes nothing above 127 from the font.
    const auto gap = fontFile({200});
    expectFault([&] { checkFont(gap); }, "font.glyphs", headerLine(gap, 201),
                "character 200 is missing");
    // Characters 1 to 255 are absent too, yet the colour of character 0 is the fault that must be
    // reported.
    const auto coloured = parseGlyphSource(
        "glyph 0 a\n.1......\n........\n........\n........\n........\n........\n........\n"
        "........\n",
        "font.glyphs", 255);
    expectFault([&] { checkFont(coloured); }, "font.glyphs", 1, "uses colour 1 or 2");
}

} // namespace
} // namespace varnok::glyphs

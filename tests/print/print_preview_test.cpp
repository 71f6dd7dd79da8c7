/*
 * Feeds hand-made printer streams to interpretPrinterStream and checks the paper that results:
 * strike counts by position, paper length, and diagnostics with the byte offset where each trouble
 * starts. Positions across are in 1/720 inch and positions down in 1/216 inch, both exact for the
 * densities and feeds used here. The later tests pass the paper on to renderPrintedPaper and
 * compare pixel counts at a chosen resolution, and the last one checks how previewGrey turns such
 * counts into grey.
 */
#include "print_preview/print_preview.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace varnok {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint8_t esc = 27;
// The left end of the print line on 8.5-inch paper, a quarter inch in.
constexpr long long margin = 180;

// Taking int lets a list mix character codes, numbers and conditional values without narrowing
// errors; the cast keeps the low eight bits.
void append(Bytes& bytes, std::initializer_list<int> values) {
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
}

// Tests compare this sum with the dots they looked up one by one, which shows that no stray dot
// was struck elsewhere.
long long totalStrikes(const PrintedPaper& paper) {
    long long total = 0;
    for (const auto& [y, row] : paper.strikes) {
        for (std::uint8_t count : row) {
            total += count;
        }
    }
    return total;
}

TEST(PrintPreview, AnEmptyStreamLeavesBlankPaper) {
    const PrintedPaper paper = interpretPrinterStream({});
    // 8.5 inches of 720 units is 6120; at 144 dots per inch the same width is 1224 pixels.
    EXPECT_EQ(paper.widthUnits, 6120);
    EXPECT_EQ(paper.lengthUnits, 0);
    EXPECT_TRUE(paper.strikes.empty());
    EXPECT_TRUE(paper.diagnostics.empty());
    const PreviewImage image = renderPrintedPaper(paper, 144);
    EXPECT_EQ(image.width, 1224);
    // Paper of length 0 still gives one row of pixels, so the image is not empty.
    EXPECT_EQ(image.height, 1);
}

TEST(PrintPreview, EachBitImageCodeHasItsDensity) {
    struct Case {
        std::string name;
        Bytes code;
        long long step; // 1/720 inch between dot columns
    };
    // The step is 720 divided by the density: 12 is 60 dots per inch, 10 is 72, 9 is 80, 8 is 90,
    // 6 is 120 and 3 is 240.
    const std::vector<Case> cases = {
        {"K", {esc, 'K'}, 12},     {"L", {esc, 'L'}, 6},      {"Y", {esc, 'Y'}, 6},
        {"Z", {esc, 'Z'}, 3},      {"*0", {esc, '*', 0}, 12}, {"*1", {esc, '*', 1}, 6},
        {"*2", {esc, '*', 2}, 6},  {"*3", {esc, '*', 3}, 3},  {"*4", {esc, '*', 4}, 9},
        {"*5", {esc, '*', 5}, 10}, {"*6", {esc, '*', 6}, 8},
    };
    for (const Case& c : cases) {
        Bytes stream = c.code;
        // Three columns with the middle one blank, so the second dot lies two steps from the
        // margin: 24 units for ESC K.
        append(stream, {3, 0, 0x80, 0x00, 0x80});
        const PrintedPaper paper = interpretPrinterStream(stream);
        EXPECT_TRUE(paper.diagnostics.empty()) << c.name;
        EXPECT_EQ(totalStrikes(paper), 2) << c.name;
        EXPECT_EQ(paper.strikesAt(margin, 0), 1) << c.name;
        EXPECT_EQ(paper.strikesAt(margin + 2 * c.step, 0), 1) << c.name;
    }
}

TEST(PrintPreview, BitSevenIsTheTopPinAndPinsAreAPointApart) {
    // 0xFF fires all eight pins and 0x01 only the lowest. A pin is 3/216 inch below the one above,
    // so the lowest lies at 7 * 3 = 21 and the paper used is 8 * 3 = 24.
    Bytes stream{esc, 'L', 2, 0, 0xFF, 0x01};
    const PrintedPaper paper = interpretPrinterStream(stream);
    for (long long pin = 0; pin < 8; ++pin) {
        EXPECT_EQ(paper.strikesAt(margin, 3 * pin), 1) << pin;
    }
    EXPECT_EQ(paper.strikesAt(margin + 6, 21), 1);
    EXPECT_EQ(totalStrikes(paper), 9);
    EXPECT_EQ(paper.lengthUnits, 24);
}

TEST(PrintPreview, TheCountIsTwoBytesLowFirst) {
    Bytes stream{esc, 'Z', 1, 1}; // 257 columns
    stream.insert(stream.end(), 257, 0x80);
    const PrintedPaper paper = interpretPrinterStream(stream);
    EXPECT_TRUE(paper.diagnostics.empty());
    EXPECT_EQ(totalStrikes(paper), 257);
    EXPECT_EQ(paper.strikesAt(margin + 256 * 3, 0), 1);
}

TEST(PrintPreview, LineSpacingCodesAndFeeds) {
    struct Case {
        std::string name;
        Bytes setting;
        long long feed; // 1/216 inch moved by one line feed
    };
    // ESC A counts in 1/72 inch, so 8 becomes 24. The cases for ESC 2 and reset first set a
    // spacing of 5; otherwise a code that did nothing would also leave 36.
    const std::vector<Case> cases = {
        {"power-on", {}, 36},
        {"ESC 3 24", {esc, '3', 24}, 24},
        {"ESC A 8", {esc, 'A', 8}, 24},
        {"ESC 0", {esc, '0'}, 27},
        {"ESC 1", {esc, '1'}, 21},
        {"ESC 2", {esc, '3', 5, esc, '2'}, 36},
        {"reset", {esc, '3', 5, esc, '@'}, 36},
    };
    for (const Case& c : cases) {
        Bytes stream = c.setting;
        append(stream, {10, 10, esc, 'L', 1, 0, 0x80});
        const PrintedPaper paper = interpretPrinterStream(stream);
        EXPECT_TRUE(paper.diagnostics.empty()) << c.name;
        EXPECT_EQ(paper.strikesAt(margin, 2 * c.feed), 1) << c.name;
        EXPECT_EQ(totalStrikes(paper), 1) << c.name;
    }
}

TEST(PrintPreview, LineFeedAndImmediateFeedKeepTheCarriage) {
    // The dots fall at (0, 0), then at (6, 10) after ESC J 10, at (12, 46) after a line feed of
    // 36, and at (0, 46) after the carriage return, with x counted from the margin.
    Bytes stream{esc, 'L', 1,   0, 0x80, esc,  'J', 10,  esc, 'L', 1, 0,   0x80,
                 10,  esc, 'L', 1, 0,    0x80, 13,  esc, 'L', 1,   0, 0x80};
    const PrintedPaper paper = interpretPrinterStream(stream);
    EXPECT_TRUE(paper.diagnostics.empty());
    EXPECT_EQ(paper.strikesAt(margin, 0), 1);
    EXPECT_EQ(paper.strikesAt(margin + 6, 10), 1);
    EXPECT_EQ(paper.strikesAt(margin + 12, 46), 1);
    EXPECT_EQ(paper.strikesAt(margin, 46), 1);
    EXPECT_EQ(totalStrikes(paper), 4);
}

TEST(PrintPreview, ResetReturnsTheCarriageWithoutMovingThePaper) {
    Bytes stream{esc, 'L', 1, 0, 0x80, esc, '@', esc, 'L', 1, 0, 0x80};
    const PrintedPaper paper = interpretPrinterStream(stream);
    // The second dot lands on the first: had the carriage stayed or the paper moved, two places
    // would hold one strike each.
    EXPECT_EQ(paper.strikesAt(margin, 0), 2);
}

TEST(PrintPreview, OverstrikesAccumulate) {
    Bytes stream;
    for (int strike = 0; strike < 3; ++strike) {
        // The 13 at the end brings each pass back to the margin. The second column is struck in
        // the first pass only, so the counts come out as 3 and 1.
        append(stream, {esc, 'L', 2, 0, 0x80, strike == 0 ? 0x80 : 0x00, 13});
    }
    const PrintedPaper paper = interpretPrinterStream(stream);
    EXPECT_EQ(paper.strikesAt(margin, 0), 3);
    EXPECT_EQ(paper.strikesAt(margin + 6, 0), 1);
}

TEST(PrintPreview, AFullLineWrapsOnlyWhenTheNextColumnComes) {
    // 960 columns at 120 dots per inch fill the 8-inch line exactly.
    Bytes stream{esc, '3', 24};
    for (int line = 0; line < 2; ++line) {
        // 192 + 3 * 256 is 960 columns, and 960 * 6 units is 5760, or 8 inches. The second line's
        // first column causes the one wrap, to 24, and the closing line feed moves to 48. Wrapping
        // as soon as a line is full would end at 72.
        append(stream, {esc, 'L', 192, 3});
        stream.insert(stream.end(), 960, 0x80);
    }
    append(stream, {13, 10});
    const PrintedPaper paper = interpretPrinterStream(stream);
    EXPECT_TRUE(paper.diagnostics.empty());
    EXPECT_EQ(paper.strikesAt(margin + 959 * 6, 0), 1);
    EXPECT_EQ(paper.strikesAt(margin, 24), 1);
    EXPECT_EQ(paper.strikesAt(margin + 959 * 6, 24), 1);
    EXPECT_EQ(totalStrikes(paper), 1920);
    EXPECT_EQ(paper.lengthUnits, 48); // the final line feed, not a second wrap
}

TEST(PrintPreview, WiderPaperHasALongerLine) {
    Bytes stream{esc, 'K', 192, 3};
    stream.insert(stream.end(), 960, 0x80);
    const PrintedPaper paper = interpretPrinterStream(stream, 14.0);
    // The line is 13.5 inches: 810 columns at 60 dots per inch.
    EXPECT_EQ(paper.strikesAt(margin + 809 * 12, 0), 1);
    // The 150 columns left over from 960 - 810 go on at the margin, one power-on line feed of 36
    // lower.
    EXPECT_EQ(paper.strikesAt(margin, 36), 1);
    EXPECT_EQ(paper.strikesAt(margin + 149 * 12, 36), 1);
    EXPECT_EQ(totalStrikes(paper), 960);
}

TEST(PrintPreview, UnknownCodesAreReportedWithTheirOffsets) {
    Bytes stream{esc, 'x', 12, 'A', 'B', esc, '*', 9, esc, 'L', 1, 0, 0x80, esc, 'L', 3, 0, 0x80};
    const PrintedPaper paper = interpretPrinterStream(stream);
    ASSERT_EQ(paper.diagnostics.size(), 5u);
    // An offset names the first byte of its code. ESC x takes two bytes, the 12 stands alone, A
    // and B share one report, and ESC * 9 takes three, so reading resumes at offset 8 with a good
    // code. The bit image that is cut short starts at 13.
    const std::vector<std::size_t> offsets{0, 2, 3, 5, 13};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(paper.diagnostics[i].offset, offsets[i]) << paper.diagnostics[i].message;
    }
    EXPECT_NE(paper.diagnostics[0].message.find("ESC x"), std::string::npos);
    EXPECT_NE(paper.diagnostics[1].message.find("12"), std::string::npos);
    EXPECT_NE(paper.diagnostics[2].message.find("2 character"), std::string::npos);
    EXPECT_NE(paper.diagnostics[3].message.find("density 9"), std::string::npos);
    EXPECT_NE(paper.diagnostics[4].message.find("1 of 3"), std::string::npos);
    // The known codes among them still print, the cut bit image as far as it goes.
    EXPECT_EQ(paper.strikesAt(margin, 0), 1);
    EXPECT_EQ(paper.strikesAt(margin + 6, 0), 1);
    EXPECT_EQ(totalStrikes(paper), 2);
}

TEST(PrintPreview, StreamsCutInsideACodeAreReported) {
    // Each stream stops before its data could begin: after ESC, before a parameter, or between the
    // two count bytes. The offset is 0 because the report points at the ESC.
    const std::vector<Bytes> cuts = {
        {esc}, {esc, '3'}, {esc, 'K', 5}, {esc, '*'}, {esc, '*', 1, 5}};
    for (const Bytes& cut : cuts) {
        const PrintedPaper paper = interpretPrinterStream(cut);
        ASSERT_EQ(paper.diagnostics.size(), 1u) << cut.size();
        EXPECT_EQ(paper.diagnostics[0].offset, 0u);
        EXPECT_NE(paper.diagnostics[0].message.find("ends inside"), std::string::npos);
    }
}

TEST(PrintPreview, PaperFedTooFarIsNotFollowed) {
    Bytes stream{esc, '3', 216};
    stream.insert(stream.end(), 150, 10);
    append(stream, {esc, 'L', 1, 0, 0x80});
    const PrintedPaper paper = interpretPrinterStream(stream);
    ASSERT_EQ(paper.diagnostics.size(), 1u);
    // Each feed is 216/216, one inch, and the first stands at offset 3. The feed at 3 +
    // maxPaperLengthInches is the first to pass the limit. Interpretation ends there, so the later
    // feeds add no reports and the dot is not struck.
    EXPECT_EQ(paper.diagnostics[0].offset, 3u + maxPaperLengthInches);
    EXPECT_EQ(totalStrikes(paper), 0);
    EXPECT_LE(paper.lengthUnits, maxPaperLengthInches * 216);
}

// The pixels of a window of the image, one character per pixel: '.' unstruck, else the count.
std::vector<std::string> window(const PreviewImage& image, int x, int y, int width, int height) {
    std::vector<std::string> rows;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            // One character per pixel keeps the columns aligned; counts of 1 to 9 read as digits.
            const int count = image.at(column, row);
            line += count == 0 ? '.' : static_cast<char>('0' + count);
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(PrintPreview, AtSeventyTwoDotsPerInchEachDotIsOnePixel) {
    // ESC * 5 steps 10 units, one pixel at 72 dots per inch, so the margin of 180 units is column
    // 18. The window starts at 16, which puts column 18 third in each row.
    Bytes stream{esc, '*', 5, 4, 0, 0x81, 0x42, 0x24, 0x18, 13, esc, '*', 5, 2, 0, 0x00, 0xC0};
    const PreviewImage image = renderPrintedPaper(interpretPrinterStream(stream), 72);
    EXPECT_EQ(image.width, 612);
    EXPECT_EQ(image.height, 8);
    // Columns 18 to 21 carry the first strike, the second strike adds pins 0 and 1 to column 19.
    const std::vector<std::string> expected = {
        "..11...", //
        "...2...", //
        "....1..", //
        ".....1.", //
        ".....1.", //
        "....1..", //
        "...1...", //
        "..1....", //
    };
    EXPECT_EQ(window(image, 16, 0, 7, 8), expected);
}

TEST(PrintPreview, AtHigherResolutionsADotCoversTheSquareOfAPinWidth) {
    // One 1/72 inch is two pixels at 144 dots per inch, and the margin is at pixel 36. The top pin
    // of the first column covers 36 and 37 in rows 0 and 1; the second pin of the next column
    // covers 38 and 39 in rows 2 and 3.
    Bytes stream{esc, '*', 5, 2, 0, 0x80, 0x40};
    const PreviewImage image = renderPrintedPaper(interpretPrinterStream(stream), 144);
    const std::vector<std::string> expected = {
        "..11....", //
        "..11....", //
        "....11..", //
        "....11..", //
    };
    EXPECT_EQ(window(image, 34, 0, 8, 4), expected);
}

TEST(PrintPreview, OverlappingDotsShowTheMostStruckNotTheirSum) {
    // At 240 dots per inch neighbouring dots overlap; struck once each, no pixel counts two.
    Bytes stream{esc, 'Z', 3, 0, 0x80, 0x80, 0x80, 13, esc, 'Z', 1, 0, 0x80};
    const PreviewImage image = renderPrintedPaper(interpretPrinterStream(stream), 72);
    EXPECT_EQ(window(image, 17, 0, 4, 1), std::vector<std::string>{".21."});
}

TEST(PrintPreview, MoreStrikesGiveDarkerGrey) {
    EXPECT_EQ(previewGrey(0), 255);
    // Up to eight strikes, as many as a pass can have, each one shows.
    for (int strikes = 1; strikes <= 8; ++strikes) {
        EXPECT_LT(previewGrey(strikes), previewGrey(strikes - 1)) << strikes;
    }
    // Past eight strikes the grey may stay level, but it must not get lighter again.
    for (int strikes = 9; strikes <= maxPreviewStrikes; ++strikes) {
        EXPECT_LE(previewGrey(strikes), previewGrey(strikes - 1)) << strikes;
    }
}

} // namespace
} // namespace varnok

/*
 * Checks the step from glyph pictures to printer bytes, from the smallest unit up: one pixel of a
 * row word, the byte of a row, the twelve bytes of a cell, then the passes of a column and the
 * paper advance between them. Fast mode puts all eight pixels of a row into one byte. Corrected
 * mode spreads them over two or three passes that use just the upper four or two pins, and
 * negative output inverts those pins alone. The expected bytes are written out as numbers, so they
 * do not depend on the code under test.
 */
#include "print/print_bytes.hpp"

#include <gtest/gtest.h>

namespace varnok {
namespace {

// A row word with one pixel (0..7) in the given colour, in the glyph row packing.
std::uint16_t pixelWord(int pixel, unsigned colour) {
    // Each pixel takes two bits. Pixels 0 to 3 fill the low byte from bit 7 down, pixels 4 to 7
    // the high byte from bit 15 down: pixel 3 gets shift 0, pixel 4 shift 14, pixel 7 shift 8.
    const int shift = pixel < 4 ? 6 - 2 * pixel : 22 - 2 * pixel;
    return static_cast<std::uint16_t>(colour << shift);
}

TEST(PrintBytes, OnlyColoursWithTheLowBitSetPrint) {
    for (int pixel = 0; pixel < 8; ++pixel) {
        for (unsigned colour = 0; colour < 4; ++colour) {
            const std::uint16_t word = pixelWord(pixel, colour);
            // Testing the other seven positions as well catches a mask that reaches into a
            // neighbouring pixel.
            for (int other = 0; other < 8; ++other) {
                const bool expected = other == pixel && (colour & 1u) != 0;
                EXPECT_EQ(pixelDot(word, other), expected)
                    << "pixel " << pixel << " colour " << colour << " tested at " << other;
            }
        }
    }
}

TEST(PrintBytes, FastBytePutsTheLeftmostPixelOnTheTopPin) {
    struct Case {
        std::uint16_t word;
        std::uint8_t byte;
    };
    // Pixel p gives 128 >> p when its colour is 1 or 3, so pixel 7 in 0x0300 gives 1. 0x5555 is
    // colour 1 everywhere and prints in full, while 0xAAAA is colour 2 everywhere and prints
    // nothing.
    const Case cases[] = {
        {0x00C0, 128},                                                         // pixel 0, colour 3
        {0x0040, 128},                                                         // pixel 0, colour 1
        {0x0080, 0},                                                           // pixel 0, colour 2
        {0x0003, 16},                                                          // pixel 3
        {0xC000, 8},                                                           // pixel 4
        {0x0300, 1},                                                           // pixel 7
        {0xFFFF, 255}, {0x5555, 255}, {0xAAAA, 0}, {0x0000, 0}, {0x00F0, 192}, // pixels 0 and 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fastByte(c.word), c.byte) << std::hex << c.word;
    }
}

TEST(PrintBytes, PassBytesUseTheUpperPinsOnly) {
    struct Case {
        std::uint16_t word;
        Pass pass;
        Output output;
        std::uint8_t byte;
    };
    const auto pos = Output::positive;
    const auto neg = Output::negative;
    // The first pass carries pixels 0 to 3 on values 128 to 16, the four-pin second pass pixels 4
    // to 7 on the same values. With three passes, pixels 4 and 5 go out in the second and 6 and 7
    // in the third, on 128 and 64. Negative output subtracts from the used pins: 240 - 128 = 112
    // for pixel 0 in the first pass.
    const Case cases[] = {
        {0x00C0, Pass::first, pos, 128},
        {0x00C0, Pass::secondFourPin, pos, 0},
        {0x00C0, Pass::first, neg, 112},
        {0x00C0, Pass::secondFourPin, neg, 240},
        {0x0003, Pass::first, pos, 16}, // pixel 3 on pin 4
        {pixelWord(4, 1), Pass::secondFourPin, pos, 128},
        {pixelWord(7, 3), Pass::secondFourPin, pos, 16},
        {pixelWord(4, 3), Pass::secondTwoPin, pos, 128},
        {pixelWord(5, 3), Pass::secondTwoPin, pos, 64},
        {pixelWord(6, 3), Pass::secondTwoPin, pos, 0},
        {pixelWord(6, 3), Pass::third, pos, 128},
        {pixelWord(7, 1), Pass::third, pos, 64},
        {pixelWord(5, 3), Pass::third, pos, 0},
        {pixelWord(7, 2), Pass::third, pos, 0}, // colour 2 never prints
        {0xFFFF, Pass::first, pos, 240},
        {0xFFFF, Pass::secondFourPin, pos, 240},
        {0xFFFF, Pass::secondTwoPin, pos, 192},
        {0xFFFF, Pass::third, pos, 192},
        {0xFFFF, Pass::first, neg, 0},
        {0xFFFF, Pass::secondTwoPin, neg, 0},
        {0xFFFF, Pass::third, neg, 0},
        {pixelWord(4, 3), Pass::secondTwoPin, neg, 64},
        {0x0000, Pass::third, neg, 192},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passByte(c.word, c.pass, c.output), c.byte)
            << std::hex << c.word << " pass " << static_cast<int>(c.pass) << " output "
            << static_cast<int>(c.output);
    }
}

// The used pins are 128 + 64 + 32 + 16 = 240 in four-pin passes and 128 + 64 = 192 in two-pin
// passes.
TEST(PrintBytes, BlankCellsSendTheUsedPinsOnlyInNegative) {
    EXPECT_EQ(blankPassByte(Pass::first, Output::positive), 0);
    EXPECT_EQ(blankPassByte(Pass::third, Output::positive), 0);
    EXPECT_EQ(blankPassByte(Pass::first, Output::negative), 240);
    EXPECT_EQ(blankPassByte(Pass::secondFourPin, Output::negative), 240);
    EXPECT_EQ(blankPassByte(Pass::secondTwoPin, Output::negative), 192);
    EXPECT_EQ(blankPassByte(Pass::third, Output::negative), 192);
}

// Glyph table shared by the cell tests. The framework builds a new fixture for each test, so words
// that one test changes do not reach the next.
class CellBytesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Glyph 200: row w has only pixel w set, so each row gives its own fast byte 128 >> w.
        for (int w = 0; w < 8; ++w) {
            table.setWord(200, w, pixelWord(w, 3));
        }
        // Glyph 32 has a picture in this table: it must still print blank.
        for (int w = 0; w < 8; ++w) {
            table.setWord(32, w, 0xFFFF);
            table.setWord(0, w, 0xFFFF);
        }
    }
    GlyphTable table;
};

TEST_F(CellBytesTest, RowsGoOutInTheOrderSevenDownToZeroWithFourRowsTwice) {
    // Twelve bytes come from eight rows by sending rows 6, 4, 3 and 1 twice: the order is 7, 6, 6,
    // 5, 4, 4, 3, 3, 2, 1, 1, 0. Row 0 is therefore the last byte of the cell.
    const CellBytes expected{1, 2, 2, 4, 8, 8, 16, 16, 32, 64, 64, 128};
    EXPECT_EQ(fastCellBytes(table, 200), expected);
}

TEST_F(CellBytesTest, PassCellsFollowTheSameRowOrder) {
    // Rows 0..3 have their pixel in the first pass, rows 4..7 in the second.
    const CellBytes first{0, 0, 0, 0, 0, 0, 16, 16, 32, 64, 64, 128};
    // Row 7 holds pixel 7, the lowest of the four pins, and so starts with 16; rows 6 to 4 follow
    // with 32, 64 and 128.
    const CellBytes second{16, 32, 32, 64, 128, 128, 0, 0, 0, 0, 0, 0};
    const CellBytes secondTwoPin{0, 0, 0, 64, 128, 128, 0, 0, 0, 0, 0, 0};
    // Just rows 7 and 6 have a pixel for this pass: pixel 7 gives 64 once, pixel 6 gives 128
    // twice.
    const CellBytes third{64, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(passCellBytes(table, 200, Pass::first, Output::positive), first);
    EXPECT_EQ(passCellBytes(table, 200, Pass::secondFourPin, Output::positive), second);
    EXPECT_EQ(passCellBytes(table, 200, Pass::secondTwoPin, Output::positive), secondTwoPin);
    EXPECT_EQ(passCellBytes(table, 200, Pass::third, Output::positive), third);
    CellBytes thirdNegative{};
    for (std::size_t i = 0; i < third.size(); ++i) {
        // The bits of third all lie within 192, so the subtraction flips the two used pins without
        // a borrow: 192 - 64 = 128.
        thirdNegative[i] = static_cast<std::uint8_t>(192 - third[i]);
    }
    EXPECT_EQ(passCellBytes(table, 200, Pass::third, Output::negative), thirdNegative);
}

TEST_F(CellBytesTest, GlyphsZeroAndThirtyTwoPrintBlankWhateverTheirPicture) {
    for (Int glyph : {Int{0}, Int{32}}) {
        EXPECT_EQ(fastCellBytes(table, glyph), CellBytes{});
        CellBytes all240;
        all240.fill(240);
        CellBytes all192;
        all192.fill(192);
        EXPECT_EQ(passCellBytes(table, glyph, Pass::first, Output::positive), CellBytes{});
        EXPECT_EQ(passCellBytes(table, glyph, Pass::secondFourPin, Output::negative), all240);
        EXPECT_EQ(passCellBytes(table, glyph, Pass::third, Output::negative), all192);
    }
}

TEST_F(CellBytesTest, CellNumbersThatNameNoGlyphPrintBlank) {
    CellBytes all240;
    all240.fill(240);
    // One number below the table and two above it. Blank still means all used pins in negative
    // output, hence 240 and not 0.
    for (Int number : {Int{-1}, Int{8192}, Int{32767}}) {
        EXPECT_EQ(fastCellBytes(table, number), CellBytes{}) << number;
        EXPECT_EQ(passCellBytes(table, number, Pass::first, Output::negative), all240) << number;
    }
}

TEST_F(CellBytesTest, UpperGlyphsComeFromTheUpperHalf) {
    // Glyph 200 has its own picture with 128 in row 0. If the upper number were folded onto it,
    // the last byte would be 128 instead of 255 and the other rows would not be 0.
    table.setWord(4096 + 200, 0, 0xFFFF);
    const CellBytes expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    EXPECT_EQ(fastCellBytes(table, 4096 + 200), expected);
}

TEST(PrintBytes, ColumnsThatAreMultiplesOfThreeTakeThreePasses) {
    for (long long column = 1; column <= 130; ++column) {
        const auto passes = passesAfterFirst(column);
        if (column % 3 == 0) {
            // The size is asserted before the elements are read, since a shorter result would make
            // the indexing invalid.
            ASSERT_EQ(passes.size(), 2u) << column;
            EXPECT_EQ(passes[0], Pass::secondTwoPin);
            EXPECT_EQ(passes[1], Pass::third);
        } else {
            ASSERT_EQ(passes.size(), 1u) << column;
            EXPECT_EQ(passes[0], Pass::secondFourPin);
        }
    }
}

TEST(PrintBytes, AdvanceAfterTwoPinPassesRoundsHalfToEven) {
    struct Case {
        Int p4;
        long long fourPin;
        long long twoPin;
    };
    // Four-pin passes advance by p4 - 1, two-pin passes by p4 / 2 - 1, rounded after the
    // subtraction. The order matters: for 13, 6.5 - 1 = 5.5 rounds to 6, while rounding 6.5 first
    // would end at 5. For -32768 the four-pin value wraps to 32767, but the halved one stays in
    // range at -16385.
    const Case cases[] = {
        {13, 12, 6},             // 5.5 -> 6
        {11, 10, 4},             // 4.5 -> 4
        {12, 11, 5},             // exact
        {5, 4, 2},               // 1.5 -> 2
        {3, 2, 0},               // 0.5 -> 0
        {1, 0, 0},               // -0.5 -> 0
        {0, -1, -1},             // both fail when sent
        {-1, -2, -2},            // -1.5 -> -2
        {255, 254, 126},         // 126.5 -> 126
        {-32768, 32767, -16385}, // the integer subtraction wraps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(advanceValue(c.p4, Pass::first), c.fourPin) << c.p4;
        EXPECT_EQ(advanceValue(c.p4, Pass::secondFourPin), c.fourPin) << c.p4;
        EXPECT_EQ(advanceValue(c.p4, Pass::secondTwoPin), c.twoPin) << c.p4;
        EXPECT_EQ(advanceValue(c.p4, Pass::third), c.twoPin) << c.p4;
    }
}

} // namespace
} // namespace varnok

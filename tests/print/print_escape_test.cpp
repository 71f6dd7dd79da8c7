#include <string>
#include <vector>

#include "print/print_test_support.hpp"

namespace varnok::test {
namespace {

const std::string esc(1, 27);
const std::string enter(1, 13);
constexpr int cellsPerLine = 80;
constexpr int columns = 98;

// A line whose first `count` cells send `first` and the rest `rest`, twelve bytes a cell.
Bytes splitLine(int count, std::uint8_t first, std::uint8_t rest) {
    Bytes line(960, rest);
    std::fill(line.begin(), line.begin() + count * 12, first);
    return line;
}

class PrintEscape : public PrintFixture {
  protected:
    void SetUp() override {
        writeCodeFile(usualCodes);
        s.cursorColumn = 5;
        s.cursorRow = 10;
        // Glyph 400: every pixel in colour 3. Glyph 401: pixels 0..3 in colour 1.
        // Glyph 402: pixels 5 and 7 in colour 1.
        setGlyph(400, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
        setGlyph(401, {0x0055, 0x0055, 0x0055, 0x0055, 0x0055, 0x0055, 0x0055, 0x0055});
        setGlyph(402, {0x1100, 0x1100, 0x1100, 0x1100, 0x1100, 0x1100, 0x1100, 0x1100});
    }
    void fillColumn(int column, Int glyph) {
        for (int row = 1; row <= 80; ++row) {
            set(row, column, glyph);
        }
    }
    // The dialogue keys, then `before` polls without a key, Esc, and enough polls for the rest.
    void printWithEscape(std::initializer_list<std::string> keys, int before) {
        for (const std::string& key : keys) {
            tc.keyboard.press(key);
        }
        tc.keyboard.idle(before - 1);
        tc.keyboard.press(esc);
        tc.keyboard.idle(100'000);
        tc.run(printDrawing);
    }
};

TEST_F(PrintEscape, FastPrintingStopsAfterTheCellAndResets) {
    fillColumn(2, 400);
    printWithEscape({"f", enter}, cellsPerLine + 5);
    Bytes expected{27, 64, 13, 10, 27, 51, 24};
    append(expected, usualGraphicsCode);
    append(expected, blankLine());
    append(expected, usualGraphicsCode);
    append(expected, Bytes(5 * 12, 255));
    append(expected, {27, 64, 13, 10});
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(tc.keyboard.busyPolls, cellsPerLine + 5);
    expectDialogueEnded(5, 10);
    EXPECT_TRUE(s.keyText.none());
}

TEST_F(PrintEscape, OtherKeysDuringPrintingAreDropped) {
    tc.keyboard.press("f");
    tc.keyboard.press(enter);
    tc.keyboard.idle(100);
    tc.keyboard.type("c 1");
    tc.keyboard.press(enter);
    tc.keyboard.idle(columns * cellsPerLine - 104);
    tc.run(printDrawing);
    EXPECT_EQ(printed(), fastStream(std::vector<Bytes>(columns, blankLine())));
    EXPECT_TRUE(s.keyText.none());
    EXPECT_EQ(cell(10, 5), 0);
}

TEST_F(PrintEscape, CorrectedPrintingGoesOnWithTheLastColumn) {
    fillColumn(2, 401);       // first pass 240, second 0
    fillColumn(columns, 402); // first pass 0, four-pin second pass 80
    // Esc at the tenth cell of the first strike of line 2's first pass.
    printWithEscape({"c", enter, "2", enter, "p", enter}, 2 * 2 * cellsPerLine + 10);
    Bytes expected{27, 64, 13, 10};
    append(expected, correctedPass(blankLine(), 2, 12));
    append(expected, correctedPass(blankLine(), 2, 12));
    // The rest of the strike, the second strike and the advance, from column 98.
    append(expected, usualGraphicsCode);
    append(expected, splitLine(10, 240, 0));
    append(expected, {13});
    append(expected, usualGraphicsCode);
    append(expected, blankLine());
    append(expected, {27, 51, 12, 10, 13});
    // Column 98 is no multiple of 3: a four-pin second pass follows. No reset at the end.
    append(expected, correctedPass(Bytes(960, 80), 2, 12));
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(tc.keyboard.busyPolls, 2 * 2 * cellsPerLine + 2 * 2 * cellsPerLine);
    expectDialogueEnded(5, 10);
}

TEST_F(PrintEscape, EscInTheFirstPassOfAThirdColumnLeadsToTheLastColumnsPasses) {
    fillColumn(3, 400);
    fillColumn(columns, 402);
    printWithEscape({"c", enter, "1", enter, "p", enter}, 4 * cellsPerLine + 1);
    Bytes expected{27, 64, 13, 10};
    for (int line = 0; line < 4; ++line) {
        append(expected, correctedPass(blankLine(), 1, 12));
    }
    append(expected, correctedPass(splitLine(1, 240, 0), 1, 12));
    append(expected, correctedPass(Bytes(960, 80), 1, 12));
    EXPECT_EQ(printed(), expected);
}

TEST_F(PrintEscape, EscInATwoPinPassStillPrintsTheThirdPass) {
    fillColumn(3, 400);       // two-pin passes 192
    fillColumn(columns, 402); // two-pin second pass 64, third 64
    printWithEscape({"c", enter, "1", enter, "p", enter}, 5 * cellsPerLine + 1);
    Bytes expected{27, 64, 13, 10};
    for (int line = 0; line < 4; ++line) {
        append(expected, correctedPass(blankLine(), 1, 12));
    }
    append(expected, correctedPass(Bytes(960, 240), 1, 12));
    append(expected, correctedPass(splitLine(1, 192, 64), 1, 6));
    append(expected, correctedPass(Bytes(960, 64), 1, 6));
    EXPECT_EQ(printed(), expected);
}

TEST_F(PrintEscape, NegativeOutputGoesOnInNegative) {
    fillColumn(columns, 402);
    printWithEscape({"c", enter, "1", enter, "n", enter}, 1);
    Bytes expected{27, 64, 13, 10};
    append(expected, correctedPass(Bytes(960, 240), 1, 12));
    append(expected, correctedPass(Bytes(960, 240 - 80), 1, 12));
    EXPECT_EQ(printed(), expected);
}

} // namespace
} // namespace varnok::test

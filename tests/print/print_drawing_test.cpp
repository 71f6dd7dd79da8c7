/*
 * Drives printDrawing with typed keys and compares the whole printer output, byte for byte, with
 * streams assembled here. A drawing column becomes one printed line of 80 cells with twelve bytes
 * each, sent once in fast mode and in two or three passes, each struck one to eight times, in
 * corrected mode. The keyboard is polled once for each cell of each strike, so a test must supply
 * exactly that many polls for a full printing. A second group stops the dialogue halfway and looks
 * at the prompts left on the screen.
 */
#include <string>
#include <vector>

#include "print/print_test_support.hpp"

namespace varnok::test {
namespace {

const std::string esc(1, 27);
const std::string enter(1, 13);
const std::string backspace(1, 8);
constexpr int cellsPerLine = 80;
constexpr int columns = 98;

// Polls of a whole corrected printing of 98 columns: two passes a line, three in every third.
constexpr int correctedPolls(int strikes) {
    // Integer division counts the columns that need a third pass: 196 + 32 = 228 passes, so one
    // strike takes 18240 polls and three take 54720.
    return (98 * 2 + 98 / 3) * strikes * cellsPerLine;
}

// The code file must exist before printing starts. The cursor position set here is the one the
// tests expect back when the dialogue has ended.
class PrintDrawing : public PrintFixture {
  protected:
    void SetUp() override {
        writeCodeFile(usualCodes);
        s.cursorColumn = 5;
        s.cursorRow = 10;
    }
};

TEST_F(PrintDrawing, AnEmptyDrawingPrintsInFastModeAsBlankLines) {
    // Row 0 and column 0 are never printed.
    setGlyph(200, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    set(0, 1, 200);
    set(1, 0, 200);
    set(40, 99, 200);
    // The glyph in column 99 must not print either, as this drawing ends at column 98. Printing
    // takes 98 * 80 = 7840 polls.
    print({"f", enter}, columns * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(std::vector<Bytes>(columns, blankLine())));
    EXPECT_EQ(tc.keyboard.busyPolls, columns * cellsPerLine);
    EXPECT_EQ(tc.host.pauses, 0);
    expectDialogueEnded(5, 10);
    EXPECT_EQ(s.savedCursorColumn, 5);
    EXPECT_EQ(s.savedCursorRow, 10);
}

TEST_F(PrintDrawing, ALargeDrawingPrintsAllItsColumns) {
    // Set before the run, because the number of lines and with it the number of polls follow from
    // it.
    s.drawingColumns = 130;
    print({"F", enter}, 130 * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(std::vector<Bytes>(130, blankLine())));
}

TEST_F(PrintDrawing, OnePixelOfRowZeroIsTheLastByteOfItsCell) {
    // Upper-half glyph, only pixel 0 of row 0 in colour 3.
    setGlyph(4100, {0x00C0, 0, 0, 0, 0, 0, 0, 0});
    set(5, 2, 4100);
    std::vector<Bytes> lines(columns, blankLine());
    // Line index 1 is column 2, since printing starts at column 1. Offset 11 is the last of the
    // twelve bytes of the cell, where row 0 goes.
    lines[1][cellOffset(5) + 11] = 128;
    print({"f", enter}, columns * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(lines));
}

// Expected corrected stream of a drawing whose lines are blank but for the given first passes
// and four-pin second passes of column 2.
Bytes correctedStream(int strikes, const Bytes& firstOfColumn2, const Bytes& secondOfColumn2) {
    // Reset (Esc @), then return and line feed. Corrected mode sends no reset after the last line,
    // so nothing is appended behind the loop.
    Bytes bytes{27, 64, 13, 10};
    for (int column = 1; column <= columns; ++column) {
        append(bytes, correctedPass(column == 2 ? firstOfColumn2 : blankLine(), strikes, 12));
        // The last argument is the paper advance. Both branches move the paper equally far for a
        // column, 12 + 12 or 12 + 6 + 6, so lines stay evenly spaced whichever number of passes
        // they take.
        if (column % 3 == 0) {
            append(bytes, correctedPass(blankLine(), strikes, 6));
            append(bytes, correctedPass(blankLine(), strikes, 6));
        } else {
            append(bytes, correctedPass(column == 2 ? secondOfColumn2 : blankLine(), strikes, 12));
        }
    }
    return bytes;
}

TEST_F(PrintDrawing, OnePixelOfRowZeroInCorrectedModeIsInTheFirstPassOnly) {
    setGlyph(4100, {0x00C0, 0, 0, 0, 0, 0, 0, 0});
    set(5, 2, 4100);
    // Pixel 0 belongs to the first pass, on the top pin with value 128. The second pass of the
    // same column has to stay blank.
    Bytes first = blankLine();
    first[cellOffset(5) + 11] = 128;
    print({"c", enter, "1", enter, "p", enter}, correctedPolls(1));
    EXPECT_EQ(printed(), correctedStream(1, first, blankLine()));
    EXPECT_EQ(s.print.strikeCount, 1);
    EXPECT_EQ(s.print.negativePrint, 0);
    expectDialogueEnded(5, 10);
}

// Row 0: pixel 0 colour 1, pixel 1 colour 2, pixel 2 colour 3. Row 7: pixel 4 colour 1,
// pixel 5 colour 2, pixel 6 colour 3, pixel 7 colour 2. Colour 2 never prints.
constexpr std::uint16_t colourRow0 = (1 << 6) | (2 << 4) | (3 << 2);
// The shifts match the glyph row packing: pixel 4 at bit 14 down to pixel 7 at bit 8. Colour 2
// sits between and beside printing pixels, so a dot from it would show up in the byte.
constexpr std::uint16_t colourRow7 = (1 << 14) | (2 << 12) | (3 << 10) | (2 << 8);

TEST_F(PrintDrawing, ColoursOneAndThreePrintAndColourTwoDoesNot) {
    setGlyph(300, {colourRow0, 0, 0, 0, 0, 0, 0, colourRow7});
    set(80, 2, 300);
    std::vector<Bytes> lines(columns, blankLine());
    lines[1][cellOffset(80)] = 8 + 2;         // row 7 first: pixels 4 and 6
    lines[1][cellOffset(80) + 11] = 128 + 32; // row 0 last: pixels 0 and 2
    print({"f", enter}, columns * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(lines));
}

TEST_F(PrintDrawing, ColoursInCorrectedPassesGoToTheUpperPins) {
    setGlyph(300, {colourRow0, 0, 0, 0, 0, 0, 0, colourRow7});
    set(80, 2, 300);
    Bytes first = blankLine();
    first[cellOffset(80) + 11] = 128 + 32;
    Bytes second = blankLine();
    // Pixels 4 and 6 give 8 and 2 in fast mode. The second pass lifts them by four pins, to 128
    // and 32, the same values that pixels 0 and 2 have in the first pass.
    second[cellOffset(80)] = 128 + 32;
    print({"c", enter, "1", enter, "p", enter}, correctedPolls(1));
    EXPECT_EQ(printed(), correctedStream(1, first, second));
}

TEST_F(PrintDrawing, ThreeStrikesRepeatEachPassWithACarriageReturnBetween) {
    setGlyph(300, {colourRow0, 0, 0, 0, 0, 0, 0, colourRow7});
    set(80, 2, 300);
    Bytes first = blankLine();
    first[cellOffset(80) + 11] = 128 + 32;
    Bytes second = blankLine();
    second[cellOffset(80)] = 128 + 32;
    print({"c", enter, "3", enter, "P", enter}, correctedPolls(3));
    const Bytes stream = printed();
    EXPECT_EQ(stream, correctedStream(3, first, second));
    // The start of line 1 as the bytes go out, spelled out once.
    Bytes start{27, 64, 13, 10};
    append(start, usualGraphicsCode);
    append(start, blankLine());
    append(start, {13});
    // Each strike sends the graphics code again after the carriage return, because the code covers
    // just the data that directly follows it.
    append(start, usualGraphicsCode);
    ASSERT_GE(stream.size(), start.size());
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + static_cast<long>(start.size())), start);
    EXPECT_EQ(s.print.strikeCount, 3);
    // Repeated strikes are polled like first ones, so Esc can be noticed in any of them.
    EXPECT_EQ(tc.keyboard.busyPolls, correctedPolls(3));
}

// An answer to the output prompt with the byte that a blank cell sends in four-pin and in two-pin
// passes.
struct PassCase {
    const char* answer;
    std::uint8_t fourPinBlank;
    std::uint8_t twoPinBlank;
};

// PrintDrawing is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PassesByColumn : public PrintDrawing, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassesByColumn, EveryThirdColumnTakesThreePassesWithHalfTheAdvance) {
    const PassCase& c = GetParam();
    print({"c", enter, "1", enter, c.answer, enter}, correctedPolls(1));
    Bytes expected{27, 64, 13, 10};
    for (int column = 1; column <= columns; ++column) {
        append(expected, correctedPass(blankLine(c.fourPinBlank), 1, 12));
        if (column == 3 || column == 6 || column % 3 == 0) {
            append(expected, correctedPass(blankLine(c.twoPinBlank), 1, 6));
            append(expected, correctedPass(blankLine(c.twoPinBlank), 1, 6));
        } else {
            append(expected, correctedPass(blankLine(c.fourPinBlank), 1, 12));
        }
    }
    EXPECT_EQ(printed(), expected);
}

// Both cases of n must select negative output. The drawing is blank, so the expected bytes depend
// on the pass and the answer alone.
INSTANTIATE_TEST_SUITE_P(Outputs, PassesByColumn,
                         ::testing::Values(PassCase{"p", 0, 0}, PassCase{"N", 240, 192},
                                           PassCase{"n", 240, 192}),
                         // Named by the answer: the default name holds the text's address.
                         [](const ::testing::TestParamInfo<PassCase>& param) {
                             return std::string("answer_") + param.param.answer;
                         });

TEST_F(PrintDrawing, NegativeOutputOfAFullCellSendsNoDots) {
    setGlyph(301, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    set(1, 3, 301);
    print({"c", enter, "1", enter, "n", enter}, correctedPolls(1));
    const Bytes stream = printed();
    // Column 3: the first pass of line 3 comes after two lines of two passes.
    const std::size_t passSize = usualGraphicsCode.size() + 960 + 5;
    const std::size_t line3 = 4 + 4 * passSize;
    ASSERT_GE(stream.size(), line3 + 3 * passSize);
    for (int pass = 0; pass < 3; ++pass) {
        // The final 4 steps over the graphics code to the first data byte.
        const std::size_t data = line3 + static_cast<std::size_t>(pass) * passSize + 4;
        const std::uint8_t blank = pass == 0 ? 240 : 192;
        for (std::size_t i = 0; i < 960; ++i) {
            // Row 1 is the last cell of the line, so from its offset to the end all bytes belong
            // to the full glyph. Its dots cancel the used pins, 240 - 240 and 192 - 192, while the
            // other cells stay at the blank value.
            const std::uint8_t expected = i >= cellOffset(1) ? 0 : blank;
            ASSERT_EQ(stream[data + i], expected) << "pass " << pass << " byte " << i;
        }
    }
}

TEST_F(PrintDrawing, EscInAnyPromptSendsNothing) {
    // Esc at the first prompt, after an answer not yet confirmed, at the strike prompt, and after
    // a confirmed strike count.
    const std::vector<std::vector<std::string>> dialogues = {
        {esc}, {"f", esc}, {"c", enter, esc}, {"c", enter, "2", enter, esc}};
    for (const auto& keys : dialogues) {
        // Each dialogue gets its own context, so the cursor must be set again; SetUp has prepared
        // just the fixture's own state.
        TestContext fresh;
        fresh.ctx.state.cursorColumn = 5;
        fresh.ctx.state.cursorRow = 10;
        for (const std::string& key : keys) {
            fresh.keyboard.press(key);
        }
        fresh.run(printDrawing);
        // The output file must not even be created, which is stricter than finding it empty.
        EXPECT_FALSE(std::filesystem::exists(fresh.drive.path() / "printer.out")) << keys.size();
        EXPECT_EQ(fresh.keyboard.busyPolls, 0);
        EXPECT_EQ(fresh.ctx.state.cursorColumn, 5);
        EXPECT_EQ(fresh.ctx.state.cursorRow, 10);
        EXPECT_TRUE(fresh.ctx.state.keyText.none());
    }
}

TEST_F(PrintDrawing, EnterWithoutAnAnswerAndOtherKeysDoNothing) {
    // Enter without an answer, the refused keys x and 0, and an F erased by backspace all leave
    // the first prompt waiting. Only the final f with Enter starts the printing.
    print({enter, "x", "0", enter, "F", backspace, enter, "f", enter}, columns * cellsPerLine);
    EXPECT_EQ(printed(), fastStream(std::vector<Bytes>(columns, blankLine())));
}

TEST_F(PrintDrawing, StrikesAreOneToEight) {
    // 0 and 9 are refused and 8 is erased, so 2 is the count that stands. At the output prompt x
    // is refused, and n is taken back before p is confirmed.
    print({"c", enter, "0", "9", enter, "8", backspace, enter, "2", enter, "x", enter, "n",
           backspace, "p", enter},
          correctedPolls(2));
    EXPECT_EQ(s.print.strikeCount, 2);
    EXPECT_EQ(s.print.negativePrint, 0);
    EXPECT_EQ(printed().size(), correctedStream(2, blankLine(), blankLine()).size());
}

class PrintDialogue : public PrintFixture {
  protected:
    void SetUp() override {
        tc.fillSyntheticGlyphs();
        writeCodeFile(usualCodes);
        s.cursorColumn = 5;
        s.cursorRow = 10;
    }
    // Runs the dialogue until its keys are used up, leaving its screen to look at.
    void dialogue(std::initializer_list<std::string> keys) { print(keys, 0); }

    // Prompts start at column 9 of row 22, and a character's code is its glyph number. The answer
    // goes into the cell after the dash: the first prompt has 20 characters, columns 9 to 28, so
    // its answer is at 29.
    void expectPrompt(std::string_view prompt) {
        for (std::size_t i = 0; i < prompt.size(); ++i) {
            const auto glyph = static_cast<Int>(static_cast<unsigned char>(prompt[i]));
            EXPECT_TRUE(cellShows(9 + static_cast<int>(i), 22, glyph)) << prompt << " at " << i;
        }
    }
    // The frame spans columns 8 to 30 and rows 21 to 23, which leaves 21 cells inside for a prompt
    // and its answer.
    void expectBox() {
        EXPECT_TRUE(cellShows(8, 21, 1));
        EXPECT_TRUE(cellShows(30, 21, 3));
        EXPECT_TRUE(cellShows(8, 22, 4));
        EXPECT_TRUE(cellShows(30, 22, 4));
        EXPECT_TRUE(cellShows(8, 23, 6));
        EXPECT_TRUE(cellShows(30, 23, 5));
    }
};

TEST_F(PrintDialogue, TheFirstPromptTakesItsAnswerAtColumn29) {
    setWindowCell(s, 5, 10, 200);
    dialogue({"c"});
    expectBox();
    expectPrompt("fast/corrected(f/c)-");
    EXPECT_TRUE(cellShows(29, 22, 'c'));
    EXPECT_TRUE(cellShows(5, 10, 200)); // the cursor cell without the blinking cursor
}

TEST_F(PrintDialogue, BackspaceBlanksTheAnswer) {
    dialogue({"F", backspace});
    expectPrompt("fast/corrected(f/c)-");
    EXPECT_TRUE(cellShows(29, 22, 32));
}

TEST_F(PrintDialogue, TheStrikePromptIgnoresZeroAndNine) {
    dialogue({"C", enter, "9", "0"});
    // The trailing blanks are part of the check: they reach column 29 and so prove that the C
    // answered to the first prompt is gone.
    expectPrompt("   # of strikes-     ");
    EXPECT_TRUE(cellShows(25, 22, 32));
}

TEST_F(PrintDialogue, TheStrikePromptTakesItsAnswerAtColumn25) {
    dialogue({"C", enter, "7"});
    EXPECT_TRUE(cellShows(25, 22, '7'));
}

TEST_F(PrintDialogue, TheOutputPromptTakesItsAnswerAtColumn26) {
    s.print.negativePrint = 1; // from an earlier printing: any key of this prompt sets it anew
    dialogue({"c", enter, "4", enter, "q"});
    expectPrompt("   pos/neg (p/n)-    ");
    // The strike count is stored by its Enter, before the output prompt is answered. The q changes
    // negativePrint back to 0 but is not drawn, as the blanks after the dash show.
    EXPECT_EQ(s.print.strikeCount, 4);
    EXPECT_EQ(s.print.negativePrint, 0);
}

TEST_F(PrintDialogue, TheOutputAnswerIsDrawnAndCounts) {
    dialogue({"c", enter, "4", enter, "N"});
    EXPECT_TRUE(cellShows(26, 22, 'N'));
    // The answer takes effect as soon as it is typed; no Enter has been pressed here.
    EXPECT_EQ(s.print.negativePrint, 1);
}

TEST_F(PrintDialogue, ThePromptsStayWhileTheDrawingPrints) {
    // The keys run out in the middle of the printing.
    print({"c", enter, "5", enter, "p", enter}, 10);
    expectBox();
    // Compared without trailing blanks, because column 26 now holds the answer.
    expectPrompt("   pos/neg (p/n)-");
    EXPECT_TRUE(cellShows(26, 22, 'p'));
}

} // namespace
} // namespace varnok::test

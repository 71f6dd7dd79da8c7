// The title screen, the four configuration questions and the printer code screen.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "startup/startup_files.hpp"
#include "startup/startup_fixture.hpp"
#include "support/golden.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

// The prompts are padded to 38 characters, so the question mark printed after them falls in column
// 39 in every case.
const std::string fastPrompt = "Enter Fast Mode Line Feed Code-       ";
const std::string correctedPrompt = "Enter Corrected Mode Line Feed Code-  ";
const std::string graphicsPrompt = "Enter Graphics Code for 960 Dots/Line-";

// Text columns count from 1, so column 9 means eight spaces. A column below 1 would wrap to a huge
// length in the cast.
std::string indented(int column, const std::string& text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

// Tests for the one-pixel outline only: the edges are inclusive, and points inside the rectangle
// give false.
bool onRectangle(int x, int y, int left, int top, int right, int bottom) {
    const bool across = x >= left && x <= right && (y == top || y == bottom);
    const bool down = y >= top && y <= bottom && (x == left || x == right);
    return across || down;
}

TEST(StartupDialogue, TitleScreenShowsFrameNameCreditsAndPrompts) {
    StartupRun run;
    run.answerAll({"A", "N", "S"});
    run.keyboard.type("E"); // the last answer typed; the run ends before its Enter
    run.run();
    const Screen& screen = run.ctx.screen;

    // The frame lies in text row 1, row 15 and columns 1 and 40, where no text goes: there
    // every pixel is colour 3 exactly on one of the two rectangles.
    int wrong = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Cells are 8 pixels square: text row 15 is y 112 to 119, and column 40 is x 312 to
            // 319. The outer rectangle ends at y 116, so the lines from 117 to 119 must be blank.
            const bool inFrameCells = y < 8 || y >= 112 || x < 8 || x >= 312;
            if (!inFrameCells) {
                continue;
            }
            const bool on = onRectangle(x, y, 0, 0, 319, 116) || onRectangle(x, y, 2, 2, 317, 114);
            if (screen.pixel(x, y) != (on ? 3 : 0)) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "frame pixel (" << x << ", " << y << ")";
                // The sixth wrong pixel ends the whole test, so a misplaced frame does not bury
                // the log under thousands of failures.
                if (++wrong > 5) {
                    return;
                }
            }
        }
    }

    EXPECT_EQ(textAt(screen, 2, 12, 8), " VARNOK ");
    EXPECT_EQ(textAt(screen, 3, 2, 38), std::string(38, ' '));
    EXPECT_EQ(textAt(screen, 14, 2, 38), std::string(38, ' '));
    // The rows are joined so that the search does not depend on which credit row holds the text;
    // the line break keeps a match from spanning two rows.
    std::string credits;
    for (int row = 4; row <= 13; ++row) {
        credits += textAt(screen, row, 2, 38) + "\n";
    }
    EXPECT_NE(credits.find("F1"), std::string::npos) << credits;

    EXPECT_EQ(rowText(screen, 16), "");
    EXPECT_EQ(rowText(screen, 17), indented(9, "DISK DRIVE (A - D)-? A"));
    EXPECT_EQ(rowText(screen, 18), "");
    EXPECT_EQ(rowText(screen, 19), indented(7, "CONFIGURE PRINTER (N/Y)-? N"));
    EXPECT_EQ(rowText(screen, 20), "");
    EXPECT_EQ(rowText(screen, 21), indented(9, "DRAWING SIZE (S/L)-? S"));
    EXPECT_EQ(rowText(screen, 22), "");
    EXPECT_EQ(rowText(screen, 23), indented(10, "CHARACTER SET (E/G)-? E"));
    // The E shows although its Enter was not typed: the answer is echoed as it comes in.
    EXPECT_EQ(rowText(screen, 24), "");
    EXPECT_EQ(rowText(screen, 25), "");
}

TEST(StartupDialogue, StartUpCreatesTheInitialState) {
    StartupRun run;
    EditorState& state = run.ctx.state;
    // Leftovers that a fresh state must not keep.
    state.cursorColumn = 7;
    state.savedCursorRow = 3;
    state.mark.replacedGlyph = 129;
    state.paletteRow = 9;
    state.drawingNames[5] = "abc";
    state.driveLetter = "D";
    state.bitmap.installImage = ImageBuffer{};
    state.bitmap.cursorCellImage[5] = 1;
    state.glyphTable.setWord(4100, 3, 77);
    state.drawingStore.set(80, 130, 7, 5);
    state.printerCodes[0] = 27;
    run.run(); // ends at the first question: no keys

    EXPECT_EQ(run.ctx.screen.mode, ScreenMode::graphics);
    // Both images must hold 16 and 8 in their first two words and zero in the rest. One started
    // all zero and the other with a stray 1 in word 5, so the check covers both setting and
    // clearing.
    for (const ImageBuffer* image : {&state.bitmap.installImage, &state.bitmap.cursorCellImage}) {
        ImageBuffer expected{};
        expected[0] = 16;
        expected[1] = 8;
        EXPECT_EQ(*image, expected);
    }
    using Ints = std::vector<Int>;
    // Comparing lists prints all the values on a failure. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((Ints{state.cursorColumn, state.cursorRow}), (Ints{1, 1}));
    EXPECT_EQ((Ints{state.savedCursorColumn, state.savedCursorRow}), (Ints{18, 11}));
    EXPECT_EQ((Ints{state.mark.column, state.mark.row, state.mark.windowLeft, state.mark.windowTop,
                    state.mark.replacedGlyph}),
              (Ints{1, 1, 1, 1, 32}));
    EXPECT_EQ((Ints{state.windowLeft, state.windowTop, state.currentDrawing}), (Ints{0, 0, 0}));
    EXPECT_EQ((Ints{state.paletteGroup, state.paletteRow, state.glyphVariant}), (Ints{0, 1, 0}));
    // Still 1 here; 98 or 130 is set only by the drawing size answer, and this run stops at the
    // first question.
    EXPECT_EQ(state.drawingColumns, 1);
    EXPECT_TRUE(state.keyText.none());
    EXPECT_EQ(state.glyphText, "");
    EXPECT_EQ(state.driveLetter, "A");
    for (const std::string& name : state.drawingNames) {
        EXPECT_EQ(name, "1hp");
    }
    EXPECT_EQ(state.printerCodes, (std::array<Int, 7>{}));
    EXPECT_EQ(state.glyphTable.word(4100, 3), 0);
    EXPECT_EQ(state.drawingStore.cell(80, 130, 7), 0);
}

// Enter 0 as the first fast value, then as the first graphics value: each time the screen is
// cleared and all three prompts come again.
TEST(StartupDialogue, PrinterCodeScreenRepeatsWhileAFirstValueIsZero) {
    StartupRun run;
    run.answerAll({"A", "Y"});
    // The three answers fill codes 0 and 1, then 2 and 3, then 4 to 6. A first fast value of 0
    // does not cut the round short: the other two questions are still asked before the screen
    // starts again.
    run.answerAll({"0,51", "27,65", "27,75,192"});
    run.answerAll({"27,51", "27,65", "0,75,192"});
    run.answer("28,52"); // the third screen; the run ends at its second prompt
    run.run();
    const Screen& screen = run.ctx.screen;

    EXPECT_EQ(rowText(screen, 1), "");
    EXPECT_EQ(rowText(screen, 4), fastPrompt + "?");
    EXPECT_EQ(rowText(screen, 5), "28,52");
    EXPECT_EQ(rowText(screen, 8), correctedPrompt + "?");
    EXPECT_EQ(rowText(screen, 9), "");
    EXPECT_EQ(rowText(screen, 12), "") << "the graphics prompt of the second screen is cleared";
    EXPECT_EQ(rowText(screen, 13), "");
    // 28 and 52 come from the third round, the other five from the second. Starting the screen
    // again clears the picture but keeps the values already entered, even the 0 that caused the
    // repeat.
    EXPECT_EQ(run.ctx.state.printerCodes, (std::array<Int, 7>{28, 52, 27, 65, 0, 75, 192}));
}

TEST(StartupDialogue, PrinterQuestionOpensTheCodeScreenOnlyForY) {
    struct Case {
        std::string answer;
        bool opens;
    };
    // Case and leading spaces do not matter, but the whole answer must be the one letter, so YES
    // counts as no.
    const std::vector<Case> cases{{"Y", true}, {"y", true},  {"N", false},   {"n", false},
                                  {"", false}, {"x", false}, {"YES", false}, {"  y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("answer \"" + c.answer + "\"");
        StartupRun run;
        run.answerAll({"A", c.answer});
        run.run();
        const Screen& screen = run.ctx.screen;
        if (c.opens) {
            EXPECT_EQ(rowText(screen, 4), fastPrompt + "?");
            // The code screen replaces the title screen, so the drive question is gone; in the
            // other branch it must still be there.
            EXPECT_EQ(rowText(screen, 17), "");
        } else {
            EXPECT_EQ(rowText(screen, 21), indented(9, "DRAWING SIZE (S/L)-?"));
            EXPECT_EQ(textAt(screen, 17, 9, 19), "DISK DRIVE (A - D)-");
        }
    }
}

TEST(StartupDialogue, DrawingSizeIsLargeOnlyForL) {
    // Spaces on both sides are dropped before the comparison. An answer other than a single L,
    // even an empty one or LL, gives 98 columns and is not asked again.
    const std::vector<std::pair<std::string, Int>> cases{{"L", 130}, {"l", 130}, {" l ", 130},
                                                         {"S", 98},  {"s", 98},  {"x", 98},
                                                         {"", 98},   {"LL", 98}, {"0", 98}};
    for (const auto& [answer, columns] : cases) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        StartupRun run;
        run.answerAll({"A", "N", answer});
        run.run(); // ends at the glyph set question
        EXPECT_EQ(run.ctx.state.drawingColumns, columns);
    }
}

// The set answer is followed by the glyph table load, which finds no file on the empty drive
// and leads back to the dialogue: the letter chosen stays.
TEST(StartupDialogue, GlyphSetIsGOnlyForG) {
    // E is the fallback as well as an answer: an empty line, x and GE all choose it, since only a
    // lone G in either case selects the other set.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"G", "G"}, {"g", "G"}, {"E", "E"}, {"e", "E"}, {"", "E"}, {"x", "E"}, {"GE", "E"}};
    for (const auto& [answer, letter] : cases) {
        SCOPED_TRACE("answer \"" + answer + "\"");
        StartupRun run;
        run.answerAll({"A", "N", "S", answer});
        run.run();
        EXPECT_EQ(run.ctx.state.glyphSetLetter, letter);
    }
}

TEST(StartupDialogue, DriveAnswerIsTakenAsTypedAndEmptyKeepsThePreviousOne) {
    // The answer is neither raised to upper case nor cut to one letter nor checked against A to D;
    // only the spaces ahead of it go. An empty first answer leaves the A that start-up set.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{""}, "A"},       {{"b"}, "b"},     {{"C"}, "C"}, {{"XYZ"}, "XYZ"},
        {{"  d"}, "d"},    {{"B", ""}, "B"}, // the second pass keeps the drive of the first
        {{"B", "c"}, "c"},
    };
    for (const auto& [drives, expected] : cases) {
        SCOPED_TRACE("last answer \"" + drives.back() + "\"");
        StartupRun run;
        for (const std::string& drive : drives) {
            // Each round needs all four answers, because the glyph load that fails and leads back
            // to the drive question comes after the last of them.
            run.answerAll({drive, "N", "S", "E"}); // no glyph files: the dialogue comes again
        }
        run.run();
        EXPECT_EQ(run.ctx.state.driveLetter, expected);
        // One pause for each round shows that the load failed every time, so the last drive answer
        // was really reached.
        EXPECT_EQ(run.pauses.size(), drives.size());
    }
}

TEST(StartupDialogue, TitleScreenGolden) {
    StartupRun run;
    run.answerAll({"A", "N", "S"});
    // Leaving out the Enter holds the screen at the last question, before the glyph load can
    // change it. The stored picture also covers what the text checks leave open, such as the
    // wording of the credits.
    run.keyboard.type("E");
    run.run();
    expectScreenMatchesGolden(run.ctx.screen, "startup-title");
}

} // namespace
} // namespace varnok::test

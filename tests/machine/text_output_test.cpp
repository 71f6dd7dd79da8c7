/*
 * Prints characters, strings and control codes, then checks the cell pixels and the cursor
 * together. Rows and columns count from 1, and a cell is 8 by 8 pixels, so text row 2 covers pixel
 * rows 8 to 15. The rule behind many cases is that filling the last column leaves the cursor there
 * with a wrap pending, which the next character carries out. Scrolling, tabs and new lines build
 * on that rule, and an explicit cursor move cancels it.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/screen.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::cellShows;
using test::errorOf;
using test::graphicsScreen;
using test::rowShows;

// Pairs row and column so that one EXPECT_EQ checks both; the defaulted comparison needs both to
// match.
struct Cursor {
    int row;
    int column;
    bool operator==(const Cursor&) const = default;
};
Cursor cursorOf(const Screen& screen) {
    return {screen.textRow, screen.textColumn};
}

TEST(TextOutput, CharacterReplacesAllSixtyFourPixelsWithFontPixels) {
    Screen screen = graphicsScreen();
    for (int code = 0; code < 256; ++code) {
        // The cell is refilled with colour 2 before each code, so a pixel that putCharacter
        // skipped would keep that colour and be caught.
        test::fillCell(screen, 3, 7, 2);
        putCharacter(screen, 3, 7, static_cast<std::uint8_t>(code));
        ASSERT_TRUE(cellShows(screen, 3, 7, static_cast<std::uint8_t>(code))) << code;
    }
    EXPECT_EQ(test::countColour(screen, 2), 0);
    EXPECT_EQ(cursorOf(screen), (Cursor{1, 1})) << "putCharacter leaves the cursor";
}

TEST(TextOutput, TextGoesLeftToRightFromTheCursor) {
    Screen screen = graphicsScreen();
    moveTextCursor(screen, 2, 13);
    printText(screen, "VARNOK", false);
    EXPECT_TRUE(rowShows(screen, 2, 13, "VARNOK"));
    // Six characters from column 13 end at column 19. The final argument true, used next, adds a
    // new line after the text.
    EXPECT_EQ(cursorOf(screen), (Cursor{2, 19}));
    printText(screen, "ab", true);
    EXPECT_TRUE(rowShows(screen, 2, 19, "ab"));
    EXPECT_EQ(cursorOf(screen), (Cursor{3, 1}));
}

TEST(TextOutput, WrapWaitsForTheNextCharacter) {
    Screen screen = graphicsScreen();
    std::string full(40, 'x');
    printText(screen, full, false);
    EXPECT_EQ(cursorOf(screen), (Cursor{1, 40}));
    // The new line takes the place of the pending wrap instead of adding to it; otherwise the
    // cursor would land on row 3.
    printText(screen, "", true);
    EXPECT_EQ(cursorOf(screen), (Cursor{2, 1})) << "40 characters and a new line end one row down";
    // The 40 letters fill row 2, y wraps to row 3, column 1, and z follows it, leaving the cursor
    // at column 3.
    printText(screen, full + "yz", false);
    EXPECT_TRUE(rowShows(screen, 3, 1, "yz"));
    EXPECT_EQ(cursorOf(screen), (Cursor{3, 3}));
    moveTextCursor(screen, 4, 40);
    printText(screen, "q", false);
    // Moving to the cell where the cursor already stands is not a no-op: it drops the pending
    // wrap, so r overwrites q instead of going to row 5.
    moveTextCursor(screen, 4, 40);
    printText(screen, "r", false);
    EXPECT_TRUE(cellShows(screen, 4, 40, 'r'));
    EXPECT_EQ(cursorOf(screen), (Cursor{4, 40})) << "moving the cursor cancels a pending wrap";
}

TEST(TextOutput, LastCellDoesNotScrollButTheNextCharacterDoes) {
    Screen screen = graphicsScreen();
    setPixel(screen, 5, 13, 1); // in text row 2
    setPixel(screen, 5, 3, 2);  // in text row 1
    moveTextCursor(screen, 25, 40);
    printText(screen, "x", false);
    EXPECT_EQ(getPixel(screen, 5, 13), 1);
    EXPECT_EQ(getPixel(screen, 5, 3), 2);
    // The pending wrap on row 25 has no row below it, so the screen scrolls first: pixel row 13
    // moves to 5, x moves to row 24, and y lands at the start of row 25.
    printText(screen, "y", false);
    EXPECT_EQ(getPixel(screen, 5, 5), 1) << "everything moved up eight pixel rows";
    EXPECT_EQ(getPixel(screen, 5, 13), 0);
    EXPECT_TRUE(cellShows(screen, 24, 40, 'x'));
    EXPECT_TRUE(cellShows(screen, 25, 1, 'y'));
    EXPECT_EQ(cursorOf(screen), (Cursor{25, 2}));
}

TEST(TextOutput, NewLineOnTheLastRowScrollsAndBlanksTheBottomRow) {
    Screen screen = graphicsScreen();
    for (int x = 0; x < 320; ++x) {
        // Row 199 should move to 191 and row 8 to 0. The counts of 320 afterwards show that
        // neither line was lost or copied twice.
        setPixel(screen, x, 199, 2);
        setPixel(screen, x, 8, 1);
    }
    moveTextCursor(screen, 25, 3);
    printText(screen, "", true);
    EXPECT_EQ(cursorOf(screen), (Cursor{25, 1}));
    EXPECT_EQ(test::countColour(screen, 1), 320);
    EXPECT_EQ(test::countColour(screen, 2), 320);
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(getPixel(screen, x, 0), 1);
        ASSERT_EQ(getPixel(screen, x, 191), 2);
        ASSERT_EQ(getPixel(screen, x, 199), 0);
    }
}

TEST(TextOutput, ControlCharactersMoveTheCursorAndDrawNothing) {
    struct Case {
        char control;
        Cursor from;
        Cursor to;
    };
    // Tab stops lie at columns 1, 9, 17 and so on, and a tab standing on a stop goes to the next
    // one, so columns 9 and 10 both lead to 17. Codes 28 and 29 step right and left across row
    // ends, while 30 and 31 keep the column; these four stay put at the edge of the screen.
    const Case cases[] = {
        {7, {5, 10}, {5, 10}},    {9, {5, 10}, {5, 17}},  {9, {5, 9}, {5, 17}},
        {10, {5, 10}, {6, 10}},   {11, {5, 10}, {1, 1}},  {13, {5, 10}, {5, 1}},
        {28, {5, 10}, {5, 11}},   {28, {5, 40}, {6, 1}},  {28, {25, 40}, {25, 40}},
        {29, {5, 10}, {5, 9}},    {29, {5, 1}, {4, 40}},  {29, {1, 1}, {1, 1}},
        {30, {5, 10}, {4, 10}},   {30, {1, 10}, {1, 10}}, {31, {5, 10}, {6, 10}},
        {31, {25, 10}, {25, 10}},
    };
    for (const Case& c : cases) {
        Screen screen = graphicsScreen();
        // Marks the cell under the cursor, so any drawing there would lower the count of 64.
        test::fillCell(screen, c.from.row, c.from.column, 2);
        moveTextCursor(screen, c.from.row, c.from.column);
        printText(screen, std::string(1, c.control), false);
        EXPECT_EQ(cursorOf(screen), c.to) << int{c.control} << " from " << c.from.column;
        // Tab is left out because it writes blanks over the marked cell.
        if (c.control != 9) {
            EXPECT_EQ(test::countColour(screen, 2), 64) << int{c.control};
        }
    }
}

TEST(TextOutput, TabWritesBlanksToTheNextStop) {
    Screen screen = graphicsScreen();
    test::fillCell(screen, 1, 5, 2);
    // The letters take columns 1 to 3, the tab blanks 4 to 8, including the marked column 5, and d
    // lands on 9.
    printText(screen, "abc\td", false);
    EXPECT_TRUE(rowShows(screen, 1, 1, "abc     d"));
    EXPECT_EQ(test::countColour(screen, 2), 0);
    // The stop after column 33 would be 41, beyond the row, so the tab blanks up to column 40 and
    // x starts row 3.
    moveTextCursor(screen, 2, 35);
    printText(screen, "\tx", false);
    EXPECT_TRUE(cellShows(screen, 3, 1, 'x')) << "a tab from the last stop ends the row";
}

TEST(TextOutput, ClearControlClearsTheScreen) {
    Screen screen = graphicsScreen();
    setPixel(screen, 100, 100, 3);
    moveTextCursor(screen, 9, 9);
    printText(screen, "\x0c", false);
    EXPECT_EQ(test::countColour(screen, 0), 320 * 200);
    EXPECT_EQ(cursorOf(screen), (Cursor{1, 1}));
}

TEST(TextOutput, NumberFieldIsFourWideOrMarkedWithPercent) {
    // The sign counts towards the four places: -999 just fits, while -1000 needs five and is
    // printed in full behind a percent sign.
    const std::pair<long long, std::string> cases[] = {
        {0, "   0"},    {7, "   7"},       {-5, "  -5"},      {4095, "4095"},
        {-999, "-999"}, {12345, "%12345"}, {-1000, "%-1000"}, {32767, "%32767"},
    };
    for (const auto& [number, shown] : cases) {
        Screen screen = graphicsScreen();
        moveTextCursor(screen, 25, 30);
        printNumberField(screen, number);
        EXPECT_TRUE(rowShows(screen, 25, 30, shown)) << number;
        EXPECT_EQ(cursorOf(screen), (Cursor{25, 30 + static_cast<int>(shown.size())})) << number;
    }
}

TEST(TextOutput, CursorOutsideTheGridIsAnIllegalCallAndMovesNothing) {
    Screen screen = graphicsScreen();
    moveTextCursor(screen, 3, 4);
    const std::pair<int, int> bad[] = {{0, 1}, {26, 1}, {1, 0}, {1, 41}, {-1, -1}};
    for (auto [row, column] : bad) {
        EXPECT_EQ(errorOf([&] { moveTextCursor(screen, row, column); }), err::illegalFunctionCall);
        EXPECT_EQ(errorOf([&] { putCharacter(screen, row, column, 'x'); }),
                  err::illegalFunctionCall);
    }
    // Only the column is given here; the row stays at 3, as the successful move to column 40
    // shows.
    EXPECT_EQ(errorOf([&] { moveTextCursorColumn(screen, 41); }), err::illegalFunctionCall);
    EXPECT_EQ(cursorOf(screen), (Cursor{3, 4}));
    moveTextCursorColumn(screen, 40);
    EXPECT_EQ(cursorOf(screen), (Cursor{3, 40}));
}

TEST(TextOutput, TextScreenIsEightyColumnsOnSixHundredFortyPixels) {
    Screen screen;
    setTextMode(screen);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.columns(), 80);
    EXPECT_EQ(cursorOf(screen), (Cursor{1, 1}));
    putCharacter(screen, 25, 80, 188);
    EXPECT_TRUE(cellShows(screen, 25, 80, 188));
    moveTextCursor(screen, 2, 41);
    printText(screen, std::string(40, 'w'), false);
    // Columns 41 to 80 are filled, so the cursor waits at 80: the pending wrap follows the width
    // of the mode.
    EXPECT_EQ(cursorOf(screen), (Cursor{2, 80}));
    EXPECT_EQ(errorOf([&] { moveTextCursor(screen, 1, 81); }), err::illegalFunctionCall);
    // Switching the mode also blanks the picture, so none of the text just printed remains.
    setGraphicsMode(screen);
    EXPECT_EQ(screen.width(), 320);
    EXPECT_EQ(test::countColour(screen, 0), 320 * 200);
}

} // namespace
} // namespace varnok

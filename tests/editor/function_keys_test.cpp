/*
 * Drives the function keys through functionKeyDispatch and the edit loop. Two tests put a key in
 * keyText, call the dispatcher directly and compare the step it returns without running it. The
 * others queue keys and run the loop until the queue is empty, then read the screen and the editor
 * state. They rely on a run stopping wherever the next key is awaited, so a test can look at a
 * help page that is still open or go on with a second run from the same state.
 */
#include "editor/function_keys.hpp"

#include "editor/editor_fixture.hpp"
#include "editor/help_screen.hpp"
#include "editor/panning.hpp"
#include "print/print_drawing.hpp"
#include "storage/drawing_files.hpp"
#include "storage/drawing_sets.hpp"
#include "storage/exit_program.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

using FunctionKeyTest = EditorTest;

// Counts n from 1 and relies on the scan codes of the function keys following one another, so
// fKey(4) is f1 + 3.
std::string fKey(int n) {
    return ext(static_cast<std::uint8_t>(scan::f1 + n - 1));
}

TEST_F(FunctionKeyTest, F2ToF10ArmTheGeneralHandlerAndStartTheirOperation) {
    const std::pair<int, Step> cases[] = {
        {2, showDirectory},   {3, loadDrawing},   {4, shiftWindowLeft},
        {5, shiftWindowDown}, {6, shiftWindowUp}, {7, shiftWindowRight},
        {8, printDrawing},    {9, saveDrawing},   {10, exitProgram},
    };
    for (const auto& [key, operation] : cases) {
        SCOPED_TRACE(testing::Message() << "F" << key);
        // Cleared on each pass, since the handler armed for the key before would otherwise satisfy
        // the check below.
        s.failureTrap.handler = nullptr;
        s.keyText = Key{fKey(key)};
        EXPECT_EQ(functionKeyDispatch(t.ctx).step, operation);
        EXPECT_EQ(s.failureTrap.handler, &generalFailureHandler);
    }
}

TEST_F(FunctionKeyTest, F1ArmsNoHandler) {
    s.keyText = Key{fKey(1)};
    EXPECT_EQ(functionKeyDispatch(t.ctx).step, &showHelpScreen);
    EXPECT_EQ(s.failureTrap.handler, nullptr);
}

TEST_F(FunctionKeyTest, F2EndsWithTheWholeEditorScreen) {
    s.paletteRow = 6;
    putCursor(9, 9);
    s.windowLeft = 31;
    // Puts glyph 300 where glyph 7 is expected at the end, so a redraw that passes over this cell
    // is caught.
    drawCell(t.ctx, 30, 0, 300);
    // Moves the cursor off the saved column 9, so finding 9 again shows that the saved position
    // was used.
    keys.press(ext(scan::right));
    keys.press(fKey(2));
    run();
    EXPECT_EQ(s.failureTrap.handler, &generalFailureHandler);
    EXPECT_EQ(screen.mode, ScreenMode::graphics);
    EXPECT_TRUE(shows(0, 0, 7)) << "the full screen, not the shift redraw";
    EXPECT_TRUE(shows(30, 0, 7));
    EXPECT_EQ(s.paletteRow, 0);
    EXPECT_EQ(s.cursorColumn, 9) << "F2 gives the cursor the position saved last";
}

TEST_F(FunctionKeyTest, HelpPagesTurnOnAnyKeyAndTheEditorComesBack) {
    s.paletteGroup = 2;
    s.paletteRow = 8;
    putCursor(12, 5);
    keys.press(ext(scan::right));
    keys.press(fKey(1));
    // Down turns the first page and Esc the second. Had the editor acted on Down, the cursor row
    // would no longer be 5.
    keys.press(ext(scan::down));
    keys.press("\x1b");
    run();
    EXPECT_EQ(screen.mode, ScreenMode::graphics);
    EXPECT_EQ(s.cursorColumn, 13) << "the cursor is back on its cell, not moved by Down";
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_EQ(s.paletteGroup, 2);
    EXPECT_EQ(s.paletteRow, 0);
    EXPECT_TRUE(keys.empty());
}

TEST_F(FunctionKeyTest, HelpAfterAColumnShiftShowsTheCornerTickAgain) {
    keys.press(fKey(4));
    run();
    EXPECT_TRUE(shows(0, 0, 32));
    keys.press(fKey(1));
    keys.press("a");
    keys.press("b");
    run();
    EXPECT_TRUE(shows(0, 0, 7));
    EXPECT_EQ(s.windowLeft, 31);
    EXPECT_EQ(cursorCell(s), 0) << "the page keys are not typed";
}

TEST_F(FunctionKeyTest, HelpWaitsInTextModeWithTheFrame) {
    keys.press(fKey(1));
    run();
    ASSERT_EQ(screen.mode, ScreenMode::text) << "waiting on page 1";
    // The expected frame is drawn on a separate screen and compared pixel by pixel. Rows and
    // columns count from 1 here, so cell (25, 80) covers x 632 to 639 and y 192 to 199.
    Screen frame;
    setTextMode(frame);
    putCharacter(frame, 1, 1, 201);
    putCharacter(frame, 1, 80, 187);
    putCharacter(frame, 25, 1, 200);
    putCharacter(frame, 25, 80, 188);
    putCharacter(frame, 12, 1, 186);
    putCharacter(frame, 12, 80, 186);
    putCharacter(frame, 25, 40, 205);
    for (const auto& [row, column] :
         {std::pair{1, 1}, {1, 80}, {25, 1}, {25, 80}, {12, 1}, {12, 80}, {25, 40}}) {
        for (int y = 8 * (row - 1); y < 8 * row; ++y) {
            for (int x = 8 * (column - 1); x < 8 * column; ++x) {
                ASSERT_EQ(screen.pixel(x, y), frame.pixel(x, y)) << row << ", " << column;
            }
        }
    }
}

} // namespace
} // namespace varnok::test

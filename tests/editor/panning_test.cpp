/*
 * Sends the function keys F4 to F7 and the arrow keys through the edit loop, then checks where the
 * window stops and what is redrawn. Tests queue keys, run the loop, and look at window position,
 * cursor and screen cells. A drawing column is windowLeft plus the window column, and rows work
 * the same way with windowTop. Row 0 and column 0 of the screen hold the rulers, and row 24 the
 * status line. Glyphs put on the screen with drawCell are not in the drawing, so they survive only
 * where nothing is redrawn.
 */
#include "editor/panning.hpp"

#include "editor/editor_fixture.hpp"
#include "editor/function_keys.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

using PanningTest = EditorTest;

std::string fKey(int n) {
    // Relies on the scan codes of F1 to F10 being consecutive: 4 gives f1 + 3, the code of F4.
    return ext(static_cast<std::uint8_t>(scan::f1 + n - 1));
}

TEST_F(PanningTest, LargeDrawingShiftsLeftThreeTimesAndBack) {
    s.drawingColumns = 130;
    const Int right[] = {31, 61, 93, 93};
    for (Int expected : right) {
        keys.press(fKey(4));
        run();
        EXPECT_EQ(s.windowLeft, expected);
    }
    // The cell is set after the last shift, so the window must be drawn again; 93 + 37 = 130 puts
    // it in window column 37.
    s.drawingStore.set(1, 130, 0, 300);
    drawWindow(t.ctx);
    EXPECT_TRUE(shows(37, 1, 300)) << "the last window column shows drawing column 130";
    const Int left[] = {61, 31, 0, 0};
    for (Int expected : left) {
        keys.press(fKey(7));
        run();
        EXPECT_EQ(s.windowLeft, expected);
    }
}

TEST_F(PanningTest, ShiftsAtTheLastPositionsChangeNothing) {
    struct Case {
        int key;
        Int windowLeft, windowTop;
    };
    // Each key meets a window already at its limit: 61 + 37 reaches column 98, and 57 + 23 reaches
    // row 80.
    const Case cases[] = {{4, 61, 0}, {7, 0, 0}, {6, 0, 57}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "F" << c.key);
        s.windowLeft = c.windowLeft;
        s.windowTop = c.windowTop;
        // The saved cursor differs from the live one, so copying either over the other would show.
        s.savedCursorColumn = 18;
        s.savedCursorRow = 11;
        s.cursorColumn = 9;
        s.cursorRow = 9;
        drawCell(t.ctx, 0, 0, 300);
        drawCell(t.ctx, 0, 5, 300);
        keys.press(fKey(c.key));
        EXPECT_EQ(topOfEditLoop(t.ctx).step, &functionKeyDispatch);
        // The key was taken by the direct call above, so the run continues from the dispatch step.
        run(functionKeyDispatch);
        EXPECT_EQ(s.windowLeft, c.windowLeft);
        EXPECT_EQ(s.windowTop, c.windowTop);
        EXPECT_EQ(s.cursorColumn, 9);
        EXPECT_EQ(s.cursorRow, 9);
        EXPECT_EQ(s.savedCursorColumn, 18);
        EXPECT_TRUE(shows(0, 0, 300)) << "nothing redrawn";
        EXPECT_TRUE(shows(0, 5, 300));
    }
}

TEST_F(PanningTest, OddWindowPositionsAreLeftAlone) {
    s.windowLeft = 5;
    s.windowTop = 7;
    for (Step shift : {shiftWindowLeft, shiftWindowRight, shiftWindowUp, shiftWindowDown}) {
        EXPECT_EQ(shift(t.ctx).step, &topOfEditLoop);
    }
    EXPECT_EQ(s.windowLeft, 5);
    EXPECT_EQ(s.windowTop, 7);
}

TEST_F(PanningTest, RightAtTheEdgeKeepsTheCursorOnItsDrawingColumn) {
    // Column 37 is the window's last. The key only shifts the window: the cursor goes to 6 because
    // 31 + 6 is still 37.
    putCursor(37, 8);
    keys.press(ext(scan::right));
    run();
    EXPECT_EQ(s.windowLeft, 31);
    EXPECT_EQ(s.cursorColumn, 6);
    EXPECT_EQ(s.windowLeft + s.cursorColumn, 37);
    EXPECT_EQ(s.savedCursorColumn, 6);
    EXPECT_EQ(s.savedCursorRow, 8);
}

TEST_F(PanningTest, ColumnShiftRedrawsRulerWithBlankCornerWindowAndName) {
    s.drawingStore.set(3, 35, 0, 300);
    drawEditorScreen(t.ctx);
    drawCell(t.ctx, 20, 24, 301);
    keys.press(fKey(4));
    run();
    EXPECT_TRUE(shows(0, 0, 32)) << "column 31 would show a tick";
    EXPECT_TRUE(shows(9, 0, 15));
    EXPECT_TRUE(shows(1, 0, 7));
    EXPECT_TRUE(shows(4, 3, 300));
    EXPECT_TRUE(shows(0, 24, '1'));
    EXPECT_TRUE(shows(2, 24, 'p'));
    EXPECT_TRUE(shows(20, 24, 301)) << "the rest of the status line stays";
    EXPECT_TRUE(s.keyText.none());
    drawEditorScreen(t.ctx);
    EXPECT_TRUE(shows(0, 0, 7)) << "a full redraw shows the tick again";
}

TEST_F(PanningTest, ColumnShiftToALabelKeepsTheLabelInTheCorner) {
    s.drawingColumns = 130;
    s.windowLeft = 61;
    keys.press(fKey(7)); // to 31
    keys.press(fKey(7)); // to 0
    run();
    EXPECT_EQ(s.windowLeft, 0);
    EXPECT_TRUE(shows(0, 0, 11));
}

TEST_F(PanningTest, RowShiftRedrawsRowRulerAndWindow) {
    s.drawingStore.set(20, 1, 0, 300);
    drawEditorScreen(t.ctx);
    drawCell(t.ctx, 0, 0, 301);
    // From row 1 the three keys stay inside the window, so windowTop must not move.
    putCursor(4, 1);
    keys.press(ext(scan::up));
    keys.press(ext(scan::down));
    keys.press(ext(scan::down));
    run();
    EXPECT_EQ(s.windowTop, 0);
    // Row 23 is the window's last; after the shift the same drawing row is 19 + 4.
    putCursor(7, 23);
    keys.press(ext(scan::down));
    run();
    EXPECT_EQ(s.windowTop, 19);
    EXPECT_TRUE(shows(0, 1, 25));
    EXPECT_TRUE(shows(0, 2, 8));
    EXPECT_TRUE(shows(1, 1, 300));
    EXPECT_TRUE(shows(0, 0, 301)) << "the column ruler is not redrawn";
    EXPECT_EQ(s.savedCursorRow, 4);
    EXPECT_EQ(s.cursorRow, 4);
}

TEST_F(PanningTest, SwitchingToAShorterNameLeavesTheOldLastLetter) {
    // Two letters overwrite only the first two cells of the old three-letter name.
    s.drawingNames[1] = "ab";
    drawEditorScreen(t.ctx);
    keys.press(ext(scan::alt1 + 1));
    run();
    EXPECT_EQ(s.currentDrawing, 1);
    EXPECT_TRUE(shows(0, 24, 'a'));
    EXPECT_TRUE(shows(1, 24, 'b'));
    EXPECT_TRUE(shows(2, 24, 'p'));
    EXPECT_TRUE(shows(3, 24, ' '));
    EXPECT_EQ(t.host.title, "VARNOK - drawing 2 \"ab\" - junction");
}

} // namespace
} // namespace varnok::test

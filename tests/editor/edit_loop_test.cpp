/*
 * Feeds queued keys and idle polls to the edit loop and checks the drawing, the screen and the
 * step a pass hands control to. A pass draws the blinking cursor cell, the palette entry and the
 * two position markers, then polls for a key; a key puts those cells back before it acts. Screen
 * checks therefore depend on what the last pass drew, not just on the drawing. State carries over
 * from one run to the next within a test, so table tests reset what a case relies on.
 */
#include "editor/edit_loop.hpp"

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/glyph_erase.hpp"
#include "editor/area_operations.hpp"
#include "editor/editor_fixture.hpp"
#include "editor/function_keys.hpp"
#include "editor/overview.hpp"
#include "editor/pad_transfer.hpp"
#include "editor/panning.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {
namespace {

using EditLoopTest = EditorTest;
constexpr std::uint8_t rightShift = shift::rightShift;
constexpr std::uint8_t leftShift = shift::leftShift;
constexpr std::uint8_t ctrl = shift::ctrl;

TEST_F(EditLoopTest, EntryPutsTheCursorAtTheSavedPosition) {
    // Called as one step, without running on: entry places the cursor and returns the top of the
    // loop as the next step.
    EXPECT_EQ(editLoop(t.ctx).step, &topOfEditLoop);
    EXPECT_EQ(s.cursorColumn, 18);
    EXPECT_EQ(s.cursorRow, 11);
    EXPECT_TRUE(t.host.started);
}

// The window waits a phase only while the cursor shows: each poll says which phase the last
// pass drew.
TEST_F(EditLoopTest, EachPollSaysWhichPhaseTheLastPassDrew) {
    // Three idle polls, the key, one more idle poll and the one that finds nothing left make the
    // six polls expected. The two kinds go on alternating across the key.
    keys.idle(3);
    keys.press("a");
    keys.idle(1);
    run();
    // The last poll finds the keys used up and ends the run.
    EXPECT_EQ(keys.pollKinds, (std::vector<Poll>{Poll::blinkOff, Poll::blink, Poll::blinkOff,
                                                 Poll::blink, Poll::blinkOff, Poll::blink}));
}

TEST_F(EditLoopTest, PassesBlinkTheCursorCellAndPaletteEntryAndShowTheMarkers) {
    putCursor(5, 7);
    set(5, 7, 300);
    s.paletteRow = 2;
    keys.idle(1);
    run();
    EXPECT_EQ(s.blinkPhase, 1);
    EXPECT_TRUE(shows(5, 7, 130));
    EXPECT_TRUE(paletteShows(2, 130));
    // The markers give the cursor's position at the window's edge: glyph 9 in row 1 of its column,
    // glyph 10 in column 1 of its row.
    EXPECT_TRUE(shows(5, 1, 9));
    EXPECT_TRUE(shows(1, 7, 10));
    // The second run goes on from the phase the first one left, so the cell and the palette entry
    // now show their own glyphs.
    keys.idle(1);
    run();
    EXPECT_EQ(s.blinkPhase, 0);
    EXPECT_TRUE(shows(5, 7, 300));
    // Group 0 starts at glyph 128 and a palette row holds four glyphs, so row 2 starts at 128 + 2
    // * 4 = 136.
    EXPECT_TRUE(paletteShows(2, 136));
    EXPECT_EQ(cell(5, 1), 0) << "markers are only drawn";
    EXPECT_EQ(cell(1, 7), 0);
}

TEST_F(EditLoopTest, AKeyRestoresCellPaletteAndMarkerCellsBeforeActing) {
    putCursor(5, 7);
    set(5, 1, 301);
    set(1, 7, 302);
    keys.press(ext(scan::down));
    run();
    EXPECT_TRUE(shows(5, 1, 9)) << "the next pass draws the marker of the new row again";
    // The cursor went from row 7 to row 8, so the marker in column 1 moves down and this cell must
    // get its own glyph 302 back.
    EXPECT_TRUE(shows(1, 7, 302));
    EXPECT_TRUE(shows(1, 8, 10));
    EXPECT_TRUE(shows(5, 7, 32));
    EXPECT_TRUE(paletteShows(s.paletteRow, selectedGlyph(s)));
}

TEST_F(EditLoopTest, TypingAbcInColumn36OverwritesTheLastColumn) {
    putCursor(36, 4);
    keys.type("ABC");
    run();
    EXPECT_EQ(cell(36, 4), 'A');
    // A goes into column 36 and moves the cursor to 37. B is written there but the cursor cannot
    // go further, so C replaces it.
    EXPECT_EQ(cell(37, 4), 'C');
    EXPECT_EQ(s.cursorColumn, 37);
    EXPECT_TRUE(shows(36, 4, 'A'));
    EXPECT_TRUE(shows(37, 4, 'C'));
}

TEST_F(EditLoopTest, SpaceBarDeletesSymbolsAndTypesBlanksOverText) {
    struct Case {
        Int glyph;
        int column;
        int columnAfter;
    };
    // The values sit on both sides of the text range: 32 and 126 move the cursor on, 31 and 127 do
    // not. An empty cell, 0, counts as text, and in column 37 the cursor stays even over a letter.
    const Case cases[] = {
        {200, 10, 10}, {4096, 10, 10}, {31, 10, 10},  {'A', 10, 11}, {0, 10, 11},
        {32, 10, 11},  {126, 10, 11},  {127, 10, 10}, {'A', 37, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "glyph " << c.glyph << " in column " << c.column);
        putCursor(c.column, 9);
        set(c.column, 9, c.glyph);
        // The old glyph is put on the screen first, so the check for a blank below shows that the
        // key redrew the cell.
        drawCell(t.ctx, c.column, 9, c.glyph);
        keys.press(" ");
        run();
        EXPECT_EQ(cell(c.column, 9), 32);
        EXPECT_TRUE(shows(c.column, 9, 32));
        EXPECT_EQ(s.cursorColumn, c.columnAfter);
    }
}

TEST_F(EditLoopTest, EnterWritesTheSelectedGlyphWithoutDrawingIt) {
    putCursor(3, 3);
    s.paletteGroup = 2;
    s.paletteRow = 5;
    keys.press("\r");
    run();
    // Groups are 84 glyphs apart and rows 4 apart, so group 2, row 5 gives 128 + 2 * 84 + 5 * 4 =
    // 316.
    EXPECT_EQ(cell(3, 3), 128 + 168 + 20);
    EXPECT_TRUE(shows(3, 3, 32)) << "the blink of the next pass shows it";
    keys.idle(1);
    run();
    EXPECT_TRUE(shows(3, 3, 316));
}

TEST_F(EditLoopTest, CtrlMSetsTheCornerMarkUnlessRightShiftIsHeld) {
    putCursor(12, 5);
    s.windowLeft = 31;
    s.windowTop = 19;
    set(12, 5, 300);
    // Enter and Ctrl-M send the same character, so the shift state alone tells a mark from a
    // glyph. With right shift held as well, neither is written.
    keys.press("\r", rightShift | ctrl);
    run();
    EXPECT_EQ(cell(12, 5), 300);
    // The mark's record still has the values from before the key.
    EXPECT_EQ(s.mark.column, 1);
    EXPECT_EQ(s.mark.replacedGlyph, 32);

    keys.press("\r", leftShift | ctrl);
    run();
    EXPECT_EQ(cell(12, 5), 129);
    EXPECT_EQ(s.mark.column, 12);
    EXPECT_EQ(s.mark.row, 5);
    // The window position is kept with the cell, so a later command can return to the mark after
    // the window has moved.
    EXPECT_EQ(s.mark.windowLeft, 31);
    EXPECT_EQ(s.mark.windowTop, 19);
    EXPECT_EQ(s.mark.replacedGlyph, 300);
}

TEST_F(EditLoopTest, RightShiftSilencesLettersAndEnterButNotSpaceOrFunctionKeys) {
    putCursor(4, 4);
    set(4, 4, 'Q');
    keys.press("A", rightShift);
    keys.press("\r", rightShift);
    run();
    EXPECT_EQ(cell(4, 4), 'Q');
    EXPECT_EQ(s.cursorColumn, 4);
    keys.press(" ", rightShift);
    keys.press(ext(scan::f1 + 3), rightShift); // F4
    run();
    // F4 has moved the window by now, so the cell is read by its drawing row and column instead of
    // its window position.
    EXPECT_EQ(s.drawingStore.cell(4, 4, 0), 32);
    EXPECT_EQ(s.windowLeft, 31);
}

TEST_F(EditLoopTest, RightShiftKeypadCopiesTheGlyphAlongThePath) {
    putCursor(10, 10);
    set(10, 10, 300);
    // Right, right, down, left and up lead from (10, 10) through (11, 10), (12, 10), (12, 11) and
    // (11, 11) back to (11, 10). A step takes the glyph under the cursor along, so 300 ends up in
    // the cells passed.
    keys.press("6", rightShift);
    keys.press("6", rightShift);
    keys.press("2", rightShift);
    keys.press("4", rightShift);
    keys.press("8", rightShift);
    run();
    EXPECT_EQ(cell(11, 10), 300);
    EXPECT_EQ(cell(12, 10), 300);
    EXPECT_EQ(cell(12, 11), 300);
    EXPECT_EQ(cell(11, 11), 300);
    EXPECT_EQ(cell(11, 10), 300);
    EXPECT_EQ(s.cursorColumn, 11);
    EXPECT_EQ(s.cursorRow, 10);
    EXPECT_TRUE(shows(12, 11, 300));
    // This cell lies beside the path, so the keys have to leave it empty.
    EXPECT_EQ(cell(10, 11), 0);
}

TEST_F(EditLoopTest, RightShiftKeypadAtTheEdgesShiftsOrStops) {
    struct Case {
        const char* key;
        int column, row;
        int columnAfter, rowAfter;
        Int windowLeft, windowTop;
    };
    // Here the window shifts one cell before the edge, and on the edge itself nothing moves. Down
    // in row 22 moves the window to 19 and the cursor to 22 - 19 = 3, the same drawing row. Up in
    // row 2 with the window already at 0 leaves the window there, but the cursor still goes to 2 +
    // 19 = 21.
    const Case cases[] = {
        {"2", 10, 22, 10, 3, 0, 19}, {"2", 10, 23, 10, 23, 0, 0}, {"8", 10, 2, 10, 21, 0, 0},
        {"8", 10, 1, 10, 1, 0, 0},   {"6", 36, 5, 5, 5, 31, 0},   {"6", 37, 5, 37, 5, 0, 0},
        {"4", 2, 5, 33, 5, 0, 0},    {"4", 1, 5, 1, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " at " << c.column << ", " << c.row);
        // A case may have moved the window and leaves its 300 behind, which would upset the count
        // of the next one.
        s.windowLeft = 0;
        s.windowTop = 0;
        s.drawingStore = {};
        putCursor(c.column, c.row);
        set(c.column, c.row, 300);
        keys.press(c.key, rightShift);
        run();
        EXPECT_EQ(s.cursorColumn, c.columnAfter);
        EXPECT_EQ(s.cursorRow, c.rowAfter);
        EXPECT_EQ(s.windowLeft, c.windowLeft);
        EXPECT_EQ(s.windowTop, c.windowTop);
        // The count runs over the words of the whole store, so a copy written to a wrong row,
        // column or drawing is found too. The one expected is the original.
        int copies = 0;
        for (Int v : s.drawingStore.words()) {
            copies += v == 300 ? 1 : 0;
        }
        EXPECT_EQ(copies, 1) << "no copy at the edge";
    }
}

TEST_F(EditLoopTest, CursorKeysAtTheWindowEdgesOfTheLastPositions) {
    struct Case {
        std::uint8_t key;
        int column, row;
        Int windowLeft, windowTop;
        int columnAfter, rowAfter;
        Int windowLeftAfter, windowTopAfter;
    };
    // Plain cursor keys reach the edge cell first, as rows 22 to 23 show, and shift on the step
    // after it. A shift is 19 rows or 31 columns, and the cursor is set back by the same amount:
    // row 23 becomes 4, column 37 becomes 6. That also happens where the window can go no further,
    // at top 57 (57 + 23 = 80) or left 61 (61 + 37 = 98).
    const Case cases[] = {
        {scan::down, 7, 23, 0, 57, 7, 4, 0, 57},  {scan::up, 7, 1, 0, 0, 7, 20, 0, 0},
        {scan::right, 37, 7, 61, 0, 6, 7, 61, 0}, {scan::left, 1, 7, 0, 0, 32, 7, 0, 0},
        {scan::down, 7, 23, 0, 0, 7, 4, 0, 19},   {scan::up, 7, 1, 0, 19, 7, 20, 0, 0},
        {scan::right, 37, 7, 0, 0, 6, 7, 31, 0},  {scan::left, 1, 7, 31, 0, 32, 7, 0, 0},
        {scan::down, 7, 22, 0, 0, 7, 23, 0, 0},   {scan::up, 7, 2, 0, 0, 7, 1, 0, 0},
        {scan::right, 36, 7, 0, 0, 37, 7, 0, 0},  {scan::left, 2, 7, 0, 0, 1, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scan " << int{c.key} << " at " << c.column << ", " << c.row << " window "
                     << c.windowLeft << ", " << c.windowTop);
        s.windowLeft = c.windowLeft;
        s.windowTop = c.windowTop;
        putCursor(c.column, c.row);
        keys.press(ext(c.key));
        run();
        EXPECT_EQ(s.cursorColumn, c.columnAfter);
        EXPECT_EQ(s.cursorRow, c.rowAfter);
        EXPECT_EQ(s.windowLeft, c.windowLeftAfter);
        EXPECT_EQ(s.windowTop, c.windowTopAfter);
    }
}

TEST_F(EditLoopTest, DownAtTheBottomStaysOnTheSameDrawingRow) {
    putCursor(7, 23);
    keys.press(ext(scan::down));
    run();
    EXPECT_EQ(s.windowTop + s.cursorRow, 23);
    // The shift also saves the cursor's new row. A plain move does not, which the Alt digit test
    // below depends on.
    EXPECT_EQ(s.savedCursorRow, 4);
}

TEST_F(EditLoopTest, PageKeysMoveThroughTheGroupsAndStopAtTheEnds) {
    struct Case {
        std::uint8_t key;
        Int group, row;
        Int groupAfter, rowAfter;
    };
    // A group has rows 0 to 20, so paging past either end goes to the neighbouring group's nearest
    // row: group 0, row 20 leads to group 1, row 0. Paging down stops at group 3, row 20 and up at
    // group 0, row 0.
    const Case cases[] = {
        {scan::pgDn, 3, 20, 3, 20}, {scan::pgUp, 0, 0, 0, 0}, {scan::pgDn, 0, 20, 1, 0},
        {scan::pgUp, 2, 0, 1, 20},  {scan::pgDn, 1, 4, 1, 5}, {scan::pgUp, 1, 4, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scan " << int{c.key} << " group " << c.group << " row " << c.row);
        s.paletteGroup = c.group;
        s.paletteRow = c.row;
        // The group is set directly, so the palette is drawn here to match it before the key
        // arrives.
        drawPalette(t.ctx);
        keys.press(ext(c.key));
        run();
        EXPECT_EQ(s.paletteGroup, c.groupAfter);
        EXPECT_EQ(s.paletteRow, c.rowAfter);
        // The selected row blinks, so another one is compared: row 1, four glyphs further on, when
        // row 0 is selected, and row 0 otherwise.
        EXPECT_TRUE(paletteShows(c.rowAfter == 0 ? 1 : 0,
                                 128 + 84 * c.groupAfter + (c.rowAfter == 0 ? 4 : 0)));
    }
}

TEST_F(EditLoopTest, TabCyclesTheGroupsAndKeepsTheRow) {
    s.paletteGroup = 2;
    s.paletteRow = 9;
    keys.press("\t");
    run();
    EXPECT_EQ(s.paletteGroup, 3);
    // Group 3 starts at 128 + 3 * 84. Row 9 is the selected one, so row 0 does not blink and can
    // be compared.
    EXPECT_TRUE(paletteShows(0, 128 + 252));
    keys.press("\t");
    run();
    EXPECT_EQ(s.paletteGroup, 0);
    EXPECT_EQ(s.paletteRow, 9);
    EXPECT_TRUE(paletteShows(0, 128));
}

TEST_F(EditLoopTest, AltGroundPlacesTheGroundSymbolOfTheGroup) {
    struct Case {
        Int group;
        std::vector<Int> placed;
        Int variantAfter;
    };
    // Groups 0 and 3 place 131 each time and leave the variant at 0. Groups 1 and 2 step the
    // variant first and place 228 plus the result, so from 0 they begin with 229; after 231 the
    // variant returns to 0 and gives 228.
    const Case cases[] = {
        {0, {131, 131, 131}, 0},
        {3, {131, 131}, 0},
        {1, {229, 230, 231, 228, 229}, 1},
        {2, {229, 230}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        s.paletteGroup = c.group;
        s.glyphVariant = 0;
        for (Int glyph : c.placed) {
            keys.press(ext(scan::altG));
            // One run for each key, since the next key writes over the same cell.
            run();
            EXPECT_EQ(cursorCell(s), glyph);
        }
        EXPECT_EQ(s.glyphVariant, c.variantAfter);
    }
}

TEST_F(EditLoopTest, AltVariantKeysUseTheGroupOffset) {
    struct Case {
        std::uint8_t key;
        Int group, row;
        Int first;
    };
    // The last number is the glyph for variant 0. Alt-R takes it from the selected palette row:
    // 128 + 3 * 84 + 20 * 4 = 460. The two Alt-W values, 132 and 216, are one group of 84 apart,
    // but Alt-E in group 2 gives 220, which is in group 1's range of 212 to 295.
    const Case cases[] = {
        {scan::altR, 0, 3, 140}, {scan::altR, 3, 20, 460}, {scan::altW, 0, 0, 132},
        {scan::altW, 1, 0, 216}, {scan::altE, 2, 0, 220},  {scan::altT, 3, 0, 400},
        {scan::altT, 0, 0, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scan " << int{c.key} << " group " << c.group);
        s.paletteGroup = c.group;
        s.paletteRow = c.row;
        // Starting from 2, the first press makes the variant 3 and the second takes it back to 0,
        // so two presses are needed to see the wrap.
        s.glyphVariant = 2;
        keys.press(ext(c.key));
        keys.press(ext(c.key));
        run();
        EXPECT_EQ(cursorCell(s), c.first) << "3 back to 0";
        EXPECT_EQ(s.glyphVariant, 0);
        keys.press(ext(c.key));
        run();
        EXPECT_EQ(cursorCell(s), c.first + 1);
    }
}

TEST_F(EditLoopTest, AltCopyAndPasteAGlyph) {
    putCursor(3, 3);
    set(3, 3, 4200);
    keys.press(ext(scan::altC));
    // The move between the two keys shows that the paste writes at the cursor's present cell, not
    // where the glyph was copied.
    keys.press(ext(scan::right));
    keys.press(ext(scan::altP));
    run();
    EXPECT_EQ(s.copiedGlyph, 4200);
    EXPECT_EQ(cell(4, 3), 4200);
    EXPECT_TRUE(shows(4, 3, 4200));
}

TEST_F(EditLoopTest, HomeAndEndNeverReachTheOuterColumns) {
    putCursor(1, 5);
    keys.press(ext(scan::home));
    run();
    EXPECT_EQ(s.cursorColumn, 3);
    keys.press(ext(scan::end));
    run();
    EXPECT_EQ(s.cursorColumn, 36);
    // Right takes the cursor past End's column to 37, so End has to work backwards here too.
    keys.press(ext(scan::right));
    keys.press(ext(scan::end));
    run();
    EXPECT_EQ(s.cursorColumn, 36);
}

TEST_F(EditLoopTest, KeysWithoutAnEntryDoNothing) {
    putCursor(8, 8);
    set(8, 8, 300);
    // Ctrl-E is pressed without the Ctrl shift state, and that makes it an ignored key; with it
    // the same character erases a glyph definition. alt1 + 8 would be a ninth drawing, and there
    // are eight, 0 to 7.
    const std::string ignored[] = {
        "\x08", "\x1b", ext(scan::ins), ext(45) /* Alt-X */, ext(scan::alt1 + 8), ctrlKey('E')};
    for (const std::string& key : ignored) {
        keys.press(key);
    }
    run();
    EXPECT_EQ(cell(8, 8), 300);
    EXPECT_EQ(s.cursorColumn, 8);
    EXPECT_EQ(s.currentDrawing, 0);
}

// Where a pass hands control, read from the step it returns.
struct Handover {
    std::string key;
    std::uint8_t shifts;
    bool marked;
    Step expected;
};

TEST_F(EditLoopTest, KeysHandOverToTheirOperations) {
    // The area commands for copy, cut and delete are listed with and without a mark, because
    // without one they just go back to the top of the loop. Paste needs no mark, and right shift
    // does not hold back F10.
    const Handover cases[] = {
        {ext(scan::f1), 0, false, functionKeyDispatch},
        {ext(scan::f10), rightShift, false, functionKeyDispatch},
        {ctrlKey('E'), ctrl, false, eraseGlyphDefinition},
        {ctrlKey('B'), ctrl, false, bitmapModeStart},
        {ctrlKey('C'), ctrl, true, copyArea},
        {ctrlKey('C'), ctrl, false, topOfEditLoop},
        {ctrlKey('S'), ctrl, true, cutArea},
        {ctrlKey('S'), ctrl, false, topOfEditLoop},
        {ext(scan::del), 0, true, eraseArea},
        {ext(scan::del), 0, false, topOfEditLoop},
        {ctrlKey('P'), ctrl, false, pasteArea},
        {ctrlKey('X'), ctrl, false, transferPads},
        {ctrlKey('Z'), ctrl, false, showOverview},
        {ext(scan::alt1 + 4), 0, false, redrawAfterDrawingChange},
        {ext(scan::down), 0, false, topOfEditLoop},
    };
    for (const Handover& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << int{static_cast<unsigned char>(c.key.back())});
        s.drawingStore = {};
        // The mark's record is the same for every case; what differs is whether the cell it points
        // to holds glyph 129.
        s.mark.column = 4;
        s.mark.row = 6;
        s.mark.windowLeft = 0;
        s.mark.windowTop = 0;
        if (c.marked) {
            setWindowCell(s, 4, 6, 129);
        }
        keys.press(c.key, c.shifts);
        // A single pass is called directly, so the step it returns can be compared without being
        // carried out.
        EXPECT_EQ(topOfEditLoop(t.ctx).step, c.expected);
    }
}

TEST_F(EditLoopTest, TheMarkCountsOnlyWhileItsCellHoldsTheMarkGlyph) {
    putCursor(4, 6);
    keys.press("\r", ctrl);
    run();
    keys.press(ctrlKey('C'), ctrl);
    EXPECT_EQ(topOfEditLoop(t.ctx).step, &copyArea);
    set(4, 6, 'x');
    // The record of the mark still points to this cell, but the cell now holds x, so Ctrl-C finds
    // no mark.
    keys.press(ctrlKey('C'), ctrl);
    EXPECT_EQ(topOfEditLoop(t.ctx).step, &topOfEditLoop);
}

TEST_F(EditLoopTest, AltDigitsSelectTheDrawingWithoutSavingTheCursor) {
    // set takes the row first and shows takes the column first: both mean row 2, column 3, here in
    // drawing 5.
    s.drawingStore.set(2, 3, 5, 300);
    s.savedCursorColumn = 18;
    s.savedCursorRow = 11;
    putCursor(18, 11);
    // This moves the cursor to column 19 without saving it, so the return to column 18 below can
    // be seen.
    keys.press(ext(scan::right));
    keys.press(ext(scan::alt1 + 5));
    run();
    EXPECT_EQ(s.currentDrawing, 5);
    EXPECT_TRUE(shows(3, 2, 300));
    EXPECT_EQ(s.cursorColumn, 18) << "back to the cursor saved last";
    EXPECT_EQ(s.cursorRow, 11);
}

} // namespace
} // namespace varnok::test

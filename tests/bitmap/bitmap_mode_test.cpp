// The main state of the bit-mapped mode: the box and its cross-hair, the corner mark, the keys
// that hand over to the tools, and Esc back to the edit loop.

#include "bitmap/area_tools.hpp"
#include "bitmap/pixel_mode_fixture.hpp"
#include "bitmap/shape_modes.hpp"

namespace varnok::test {
namespace {

using BitmapModeTest = PixelModeTest;

// Cell (5, 4) lies at pixel (40, 32), eight pixels to a cell. The snapshot is taken before the
// mode starts, so the cross-hair must be the only difference above the status line.
TEST_F(BitmapModeTest, StartDrawsTheCrossHairOverTheCellAndKeepsTheCellsImage) {
    set(5, 4, 300);
    showEditor(5, 4);
    const Screen before = screen;
    runMode();
    EXPECT_EQ(s.bitmap.pixelCursorX, 40);
    EXPECT_EQ(s.bitmap.pixelCursorY, 32);
    EXPECT_TRUE(sameAboveStatusLine(screen, withCrossHair(before, 40, 32)));
    EXPECT_EQ(pixel(44, 35), before.pixel(44, 35)) << "the cursor pixel is not touched";
    for (int w = 0; w < 8; ++w) {
        // The image's first two words hold its size, so the eight pixel rows begin at word 2. The
        // cast compares them as unsigned bit patterns, like the glyph table's words.
        EXPECT_EQ(static_cast<std::uint16_t>(s.bitmap.cursorCellImage[2 + w]),
                  s.glyphTable.word(300, w));
    }
    EXPECT_TRUE(labelShows("btmp"));
    EXPECT_EQ(s.failureTrap.handler, bitmapFailureHandler);
}

// One key press: the cell the box starts on, the arrow's scan code, and the cell it must end on,
// which is the same cell when the edge stops it.
struct EdgeCase {
    int column;
    int row;
    std::uint8_t arrow;
    int toColumn;
    int toRow;
};

TEST_F(BitmapModeTest, TheBoxMovesByACellAndStopsAtEveryWindowEdge) {
    // Each edge is tried from the last cell and from the one before it, so a limit that is one too
    // small or too large fails. The box may stand on columns 1 to 37 and rows 1 to 23.
    const EdgeCase cases[] = {
        {37, 10, scan::right, 37, 10}, {36, 10, scan::right, 37, 10}, {1, 10, scan::left, 1, 10},
        {2, 10, scan::left, 1, 10},    {10, 23, scan::down, 10, 23},  {10, 22, scan::down, 10, 23},
        {10, 1, scan::up, 10, 1},      {10, 2, scan::up, 10, 1},      {37, 23, scan::down, 37, 23},
    };
    for (const EdgeCase& c : cases) {
        // Different glyphs in the two cells show whether each gets its own picture back. When the
        // edge blocks the move both are one cell, and the second write wins.
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " key " << int{c.arrow});
        set(c.column, c.row, 250);
        set(c.toColumn, c.toRow, 251);
        showEditor(c.column, c.row);
        const Screen before = screen;
        arrow(c.arrow);
        runMode();
        EXPECT_EQ(s.cursorColumn, c.toColumn);
        EXPECT_EQ(s.cursorRow, c.toRow);
        EXPECT_TRUE(sameAboveStatusLine(screen, withCrossHair(before, 8 * c.toColumn, 8 * c.toRow)))
            << "the cell left shows its glyph again, the new one carries the cross-hair";
        set(c.column, c.row, 32);
        set(c.toColumn, c.toRow, 32);
    }
}

// A key with its shift state, and the step the key wait must return for it. The name only labels a
// failure.
struct Handover {
    const char* name;
    std::string key;
    std::uint8_t shifts;
    bool marked;
    Step expected;
};

// Keys that reach no tool erase and redraw the cross-hair and change nothing else.
TEST_F(BitmapModeTest, KeysHandOverToTheirToolsAndTheRestOnlyRedrawTheCrossHair) {
    const std::uint8_t ctl = shift::ctrl;
    // Ctrl-T, Ctrl-X and Ctrl-Z appear twice because they need the corner mark; without it they
    // stay in the key wait. Ctrl-O comes before Esc, the key that saves the window.
    const Handover cases[] = {
        {"Ctrl-T marked", ctrlKey('T'), ctl, true, turnObject},
        {"Ctrl-T", ctrlKey('T'), ctl, false, bitmapModeKeyWait},
        {"Ctrl-I", ctrlKey('I'), ctl, false, installObject},
        {"Tab", "\t", 0, false, installObject},
        {"Ctrl-L", ctrlKey('L'), ctl, false, lineMode},
        {"Ctrl-R", ctrlKey('R'), ctl, false, rectangleMode},
        {"Ctrl-C", ctrlKey('C'), ctl, false, circleMode},
        {"f", "f", 0, false, shadeFine},
        {"F", "F", shift::leftShift, false, shadeCoarse},
        {"Ctrl-F", ctrlKey('F'), ctl, false, fillArea},
        {"Ctrl-X marked", ctrlKey('X'), ctl, true, enlargeArea},
        {"Ctrl-X", ctrlKey('X'), ctl, false, bitmapModeKeyWait},
        {"Ctrl-Z marked", ctrlKey('Z'), ctl, true, zoomIn},
        {"Ctrl-Z", ctrlKey('Z'), ctl, false, bitmapModeKeyWait},
        {"Ctrl-O", ctrlKey('O'), ctl, false, bitmapModeKeyWait},
        {"Enter", "\r", 0, false, bitmapModeKeyWait},
        {"Esc", "\x1b", 0, false, topOfEditLoop},
        {"F1", ext(scan::f1), 0, false, bitmapModeKeyWait},
        {"Alt-R", ext(scan::altR), shift::alt, false, bitmapModeKeyWait},
        {"x", "x", 0, false, bitmapModeKeyWait},
        {"keypad 6", "6", shift::rightShift, false, bitmapModeKeyWait},
    };
    set(12, 7, 300);
    for (const Handover& c : cases) {
        SCOPED_TRACE(c.name);
        set(3, 3, c.marked ? Int{129} : Int{77});
        // The mark's position is the same in every case, so the glyph in that cell alone decides:
        // 129 counts as a mark, 77 does not.
        s.mark.column = 3;
        s.mark.row = 3;
        s.mark.windowLeft = s.windowLeft;
        s.mark.windowTop = s.windowTop;
        showEditor(12, 7);
        const Screen before = screen;
        const DrawingStore store = s.drawingStore;
        // The steps are called one at a time instead of through the run loop, so the tool a key
        // selects is returned for comparison but not entered.
        Next next = bitmapModeStart(t.ctx);
        next = next.step(t.ctx);
        keys.press(c.key, c.shifts);
        next = bitmapModeKeyWait(t.ctx);
        EXPECT_EQ(next.step, c.expected);
        if (c.expected == bitmapModeKeyWait) {
            EXPECT_TRUE(sameAboveStatusLine(screen, withCrossHair(before, 96, 56)));
            EXPECT_TRUE(std::ranges::equal(s.drawingStore.words(), store.words()));
        }
    }
}

TEST_F(BitmapModeTest, CtrlMSetsTheMarkAndTheGlyphOfTheCellIsLost) {
    set(6, 9, 300);
    // A value that differs from the cell's 300, so that storing the old glyph here would be
    // noticed.
    s.mark.replacedGlyph = 77;
    showEditor(6, 9);
    keys.press("\r", shift::ctrl);
    runMode();
    EXPECT_EQ(cell(6, 9), 129);
    EXPECT_EQ(s.mark.replacedGlyph, 77) << "the old glyph is not kept";
    EXPECT_EQ(s.mark.column, 6);
    EXPECT_EQ(s.mark.row, 9);
    EXPECT_TRUE(markInPlace(s));
    // The kept image must now be the mark's. Moving the box away puts this image back, and the old
    // one would wipe the mark off the screen while the drawing still held it.
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(static_cast<std::uint16_t>(s.bitmap.cursorCellImage[2 + w]),
                  s.glyphTable.word(129, w));
    }
    arrow(scan::right);
    run(bitmapModeKeyWait);
    EXPECT_TRUE(shows(6, 9, 129));
}

TEST_F(BitmapModeTest, EscKeepsTheWindowForRestoreAndHandsTheCellToTheEditLoop) {
    // Numbers run from 202 to 260 and differ between horizontal and vertical neighbours, so a
    // picture shifted by a cell does not match.
    for (int c = 1; c <= 37; ++c) {
        for (int r = 1; r <= 23; ++r) {
            set(c, r, static_cast<Int>(200 + c + r));
        }
    }
    drawEditorScreen(t.ctx);
    s.savedCursorColumn = 4;
    s.savedCursorRow = 4;
    keys.press(ctrlKey('B'), shift::ctrl);
    keys.idle(1);
    arrow(scan::right, 2);
    arrow(scan::down);
    keys.press("\x1b");
    run(editLoop);
    EXPECT_EQ(s.cursorColumn, 6);
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_TRUE(labelShows("10ex"));
    // The first word is the width in bits: 36 columns of 8 pixels are 288, at two bits each. The
    // second is the height, 22 rows of 8.
    EXPECT_EQ(s.bitmap.oopsImage[0], 2 * 288);
    EXPECT_EQ(s.bitmap.oopsImage[1], 176) << "window column 37 and row 23 are not kept";
    // Drawn on a separate screen, so the comparison sees only what the saved image holds.
    Screen restored;
    setGraphicsMode(restored);
    putImage(restored, 8, 8, s.bitmap.oopsImage, PutAction::copy);
    // Rows and columns 2 on: the edit loop has drawn its markers into row and column 1.
    for (int y = 16; y < 184; ++y) {
        // The upper bounds are where the image ends: 8 + 288 = 296 across and 8 + 176 = 184 down.
        for (int x = 16; x < 296; ++x) {
            ASSERT_EQ(restored.pixel(x, y), pixel(x, y)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace varnok::test

/*
 * Checks the copying of pad glyphs from the current drawing into another one. Ctrl-X opens a
 * prompt, a digit from 1 to 6 chooses the target, Enter copies and Esc leaves without copying. The
 * target is kept in padTargetDrawing, counted from 0, and stays chosen from one use to the next.
 * The tests fill the drawing store, queue the keys and run the editor, then compare cells in
 * source, target and the other drawings, since a transfer may change nothing but the target cells
 * that lie under a pad.
 */
#include "editor/area_operations.hpp"
#include "editor/pad_transfer.hpp"

#include "editor/area_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

using PadTransferTest = AreaTest;

constexpr const char* prompt = "xfer pds to dwg#- ";

// Pads of all three sets at the edges of their ranges, with their neighbours, which are no pads.
struct Placed {
    int row, column;
    Int glyph;
    bool pad;
};
// The flags mark 380 to 383, 388 to 391 and 460 to 463 as pads. The numbers just outside each
// range catch a bound that is off by one.
const Placed placed[] = {
    {1, 1, 380, true},  {1, 2, 383, true},   {2, 5, 388, true},  {3, 6, 391, true},
    {4, 7, 460, true},  {80, 98, 463, true}, {5, 1, 379, false}, {5, 2, 384, false},
    {5, 3, 387, false}, {5, 4, 392, false},  {5, 5, 459, false}, {5, 6, 464, false},
    {6, 1, 129, false}, {6, 2, 300, false},
};

struct PadTransferCase {
    const char* name;
    std::vector<std::string> keys; // after Ctrl-X
    // Both targets count from 0, so the keys 6 and then 2 end in 1. Esc drops the transfer but not
    // the choice: after 5 and Esc the target is 4.
    Int targetBefore;
    Int targetAfter;
    bool transferred;
};

TEST_F(PadTransferTest, DigitsChooseTheTargetEnterTransfersEscCancels) {
    const PadTransferCase cases[] = {
        {"Enter at the first use", {"\r"}, 0, 0, true},
        {"7 keeps the previous target", {"7", "\r"}, 3, 3, true},
        {"0 and 8 are ignored too", {"0", "8", "x", ext(scan::del), "\r"}, 4, 4, true},
        {"the last digit counts", {"6", "2", "\r"}, 0, 1, true},
        {"Esc after a digit", {"5", "\x1b"}, 0, 4, false},
    };
    for (const PadTransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.drawingStore = {};
        // Drawing 6 cannot be chosen by a digit from 1 to 6, so no case here copies the source
        // onto itself.
        s.currentDrawing = 6;
        for (const Placed& p : placed) {
            s.drawingStore.set(p.row, p.column, 6, p.glyph);
        }
        for (int d = 0; d < 6; ++d) {
            s.drawingStore.set(6, 2, d, 500); // under a source cell that is no pad
            s.drawingStore.set(7, 7, d, 501); // under an empty source cell
        }
        s.padTargetDrawing = c.targetBefore;
        pressCtrl('X');
        for (const std::string& key : c.keys) {
            keys.press(key);
        }
        runAt(0, 0, 12, 21);
        EXPECT_EQ(s.padTargetDrawing, c.targetAfter);
        // Looks at all eight drawings, so a transfer into a wrong one is noticed too. Only the
        // target has pads; elsewhere cell (6, 2) keeps its 500 in drawings 0 to 5.
        for (int d = 0; d < 8; ++d) {
            const bool target = c.transferred && d == c.targetAfter;
            for (const Placed& p : placed) {
                if (d == 6) {
                    EXPECT_EQ(s.drawingStore.cell(p.row, p.column, d), p.glyph);
                    continue;
                }
                const Int under = (p.row == 6 && p.column == 2 && d < 6) ? 500 : 0;
                EXPECT_EQ(s.drawingStore.cell(p.row, p.column, d),
                          target && p.pad ? p.glyph : under)
                    << "drawing " << d << ", glyph " << p.glyph;
            }
            EXPECT_EQ(s.drawingStore.cell(7, 7, d), d < 6 ? 501 : 0) << "drawing " << d;
        }
        if (c.transferred) {
            // textAt counts rows and columns from 1 and shows counts from 0, so the last of these
            // four characters stands on the cell that the other branch reads as (39, 24).
            EXPECT_EQ(textAt(screen, 25, 37, 4), "  80") << "over the end of the status line";
        } else {
            EXPECT_TRUE(shows(39, 24, 'x')) << "the status line as it was";
        }
        // The prompt's box covered part of this area, so these cells show that the drawing is back
        // in its place.
        for (int row = 21; row <= 23; ++row) {
            for (int column = 8; column <= 30; ++column) {
                if (column != 12 && row != 21) { // the cursor's markers
                    EXPECT_TRUE(showsDrawing(column, row)) << column << ", " << row;
                }
            }
        }
        EXPECT_EQ(s.cursorColumn, 12);
        EXPECT_EQ(s.cursorRow, 21);
        EXPECT_TRUE(s.keyText.none());
    }
}

TEST_F(PadTransferTest, ThePromptTakesTheDigitInPlaceOfItsDash) {
    pressCtrl('X');
    // With no key left after Ctrl-X, the run stops at the open prompt and its text can be read.
    runAt(0, 0, 12, 4);
    const std::string shown = prompt;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shows(10 + static_cast<int>(i), 22, shown[i])) << i;
    }
    EXPECT_TRUE(shows(9, 22, 32));
    EXPECT_TRUE(shows(8, 22, 4)) << "inside the message box";
    EXPECT_TRUE(shows(8, 21, 1));

    keys.press("4");
    keys.press("9");
    t.run(transferPads);
    // The prompt starts at column 10 and its dash is character 16, hence column 26. The 9 is
    // ignored: it neither replaces the 4 nor appears in column 27.
    EXPECT_TRUE(shows(26, 22, '4'));
    EXPECT_TRUE(shows(25, 22, '#'));
    EXPECT_TRUE(shows(27, 22, 32));
    EXPECT_EQ(s.padTargetDrawing, 3);
}

TEST_F(PadTransferTest, EveryColumnOfALargeDrawingIsTransferred) {
    for (const Int columns : {Int{98}, Int{130}}) {
        SCOPED_TRACE(columns);
        s.drawingColumns = columns;
        s.drawingStore = {};
        s.drawingStore.set(80, 98, 0, 381);
        // Column 130 lies outside a drawing of 98 columns, so this pad may be copied only in the
        // second pass.
        s.drawingStore.set(80, 130, 0, 462);
        s.drawingStore.set(0, 5, 0, 382); // row 0 and column 0 are not in use
        s.drawingStore.set(5, 0, 0, 382);
        pressCtrl('X');
        keys.press("2");
        keys.press("\r");
        runAt(0, 0, 18, 11);
        EXPECT_EQ(s.drawingStore.cell(80, 98, 1), 381);
        EXPECT_EQ(s.drawingStore.cell(80, 130, 1), columns == 130 ? 462 : 0);
        EXPECT_EQ(s.drawingStore.cell(0, 5, 1), 0);
        EXPECT_EQ(s.drawingStore.cell(5, 0, 1), 0);
    }
}

TEST_F(PadTransferTest, TransferIntoTheCurrentDrawingLeavesItAsItWas) {
    fillDrawing(0);
    s.drawingStore.set(9, 9, 0, 461);
    // Makes sure there is a pad to copy. Key 1 chooses drawing 0, the source itself, so each pad
    // is written over its own cell and the whole store must stay equal to the copy taken before.
    const DrawingStore before = s.drawingStore;
    pressCtrl('X');
    keys.press("1");
    keys.press("\r");
    runAt(0, 0, 18, 11);
    EXPECT_TRUE(std::ranges::equal(s.drawingStore.words(), before.words()));
}

} // namespace
} // namespace varnok::test

/*
 * Checks how a rectangle of cells is copied, cut, erased and pasted between the current drawing
 * and the clipboard's area buffer. Tests queue a mark, cursor moves and a command key, then run
 * them through the edit loop; two of them call pasteArea directly to see a single paste. The
 * extents are the cursor's distance from the mark, so extents of 2 and 5 cover 3 by 6 cells, and
 * buffer indices count from 0 at the mark's corner. The mark is itself a glyph in the drawing, so
 * the glyph it replaced has to be put back before a copy is taken.
 */
#include "editor/area_operations.hpp"

#include "editor/area_fixture.hpp"

namespace varnok::test {
namespace {

// The tests fill with 7, which lies below the range of pattern: a buffer cell that still holds 7
// was not touched, and one that holds 0 was cleared.
void fillBuffer(EditorState& s, Int value) {
    s.clipboard.areaBuffer.fill(value);
}

TEST_F(AreaTest, CopyOfThreeBySixFromTenTenPastesAtFiftyFifty) {
    fillDrawing(0);
    fillBuffer(s, 7);
    pressMark();
    moveCursor(2, 5);
    pressCtrl('C');
    runAt(0, 0, 10, 10);
    EXPECT_EQ(s.clipboard.areaRows, 2);
    EXPECT_EQ(s.clipboard.areaColumns, 5);
    for (int r = 0; r <= 2; ++r) {
        for (int c = 0; c <= 5; ++c) {
            EXPECT_EQ(buffer(r, c), pattern(10 + r, 10 + c)) << r << ", " << c;
        }
    }
    EXPECT_EQ(buffer(3, 0), 0) << "the rest of the buffer is cleared";
    EXPECT_EQ(buffer(0, 6), 0);
    EXPECT_EQ(buffer(80, 98), 0);
    EXPECT_EQ(at(10, 10), pattern(10, 10)) << "the marked cell has its old glyph back";
    EXPECT_TRUE(shows(10, 10, pattern(10, 10)));
    // The moves had taken the cursor to column 15, row 12. The copy brings it back to the mark and
    // saves that position too.
    EXPECT_EQ(s.cursorColumn, 10);
    EXPECT_EQ(s.cursorRow, 10);
    EXPECT_EQ(s.savedCursorColumn, 10);
    EXPECT_EQ(s.savedCursorRow, 10);

    // Window rows 39 to 61 and columns 32 to 68; drawing cell (50, 50) is window cell (19, 12).
    keys.press(functionKey(6));
    keys.press(functionKey(6));
    keys.press(functionKey(4));
    moveCursor(2, 9);
    pressCtrl('P');
    // Running from topOfEditLoop keeps the window and cursor the copy left; runAt would place both
    // anew.
    t.run(topOfEditLoop);
    ASSERT_EQ(s.windowTop, 38);
    ASSERT_EQ(s.windowLeft, 31);
    for (int r = 49; r <= 53; ++r) {
        // The loops take in one cell beyond the pasted 3 by 6 block on every side, so a paste one
        // row or column too large fails here. Cell (50, 50) came from (10, 10), hence the 40 taken
        // from both.
        for (int c = 49; c <= 56; ++c) {
            const bool pasted = r >= 50 && r <= 52 && c >= 50 && c <= 55;
            EXPECT_EQ(at(r, c), pasted ? pattern(r - 40, c - 40) : pattern(r, c)) << r << ", " << c;
            EXPECT_TRUE(showsDrawing(c - 31, r - 38)) << r << ", " << c;
        }
    }
    EXPECT_EQ(s.cursorColumn, 19);
    EXPECT_EQ(s.cursorRow, 12);
    EXPECT_EQ(buffer(0, 0), pattern(10, 10)) << "a paste leaves the buffer for the next one";
}

TEST_F(AreaTest, CopyWithTheCursorAboveTheMarkDoesNothingAndTheNextPasteWritesNothing) {
    struct Case {
        int rows, columns;
        Int columnsAfterPaste;
    };
    // Ctrl-C stores the extents even when it refuses the copy. The paste after it turns -3 columns
    // into 0 but leaves 4 as it is; the rows stay at -1, and nothing is written in any of the
    // three cases.
    const Case cases[] = {{-1, 0, 0}, {-1, -3, 0}, {-1, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.columns << " columns");
        // The refused copy leaves glyph 129 in the drawing, so it is filled again to remove the
        // mark of the case before.
        fillDrawing(0);
        fillBuffer(s, 7);
        pressMark();
        moveCursor(c.rows, c.columns);
        pressCtrl('C');
        runAt(0, 0, 10, 10);
        EXPECT_EQ(s.clipboard.areaRows, c.rows);
        EXPECT_EQ(s.clipboard.areaColumns, c.columns);
        EXPECT_EQ(at(10, 10), markGlyph) << "the mark stays";
        EXPECT_EQ(s.cursorColumn, 10 + c.columns) << "the cursor does not go back to the mark";
        EXPECT_EQ(s.cursorRow, 10 + c.rows);
        EXPECT_EQ(buffer(0, 0), 7);
        EXPECT_EQ(buffer(80, 130), 7);

        // Taken after the refused copy, so the mark is part of what the paste must leave alone.
        const DrawingStore before = s.drawingStore;
        pressCtrl('P');
        t.run(topOfEditLoop);
        EXPECT_TRUE(std::ranges::equal(s.drawingStore.words(), before.words()));
        EXPECT_EQ(s.clipboard.areaColumns, c.columnsAfterPaste)
            << "a paste sets negative columns to 0";
        EXPECT_EQ(s.clipboard.areaRows, c.rows);
    }
}

// Mark and cursor share a cell, so both extents are 0, and a range that includes both ends is then
// one cell. The four neighbours are checked to show that the erase stops there.
TEST_F(AreaTest, DeleteOnTheMarkErasesThatOneCell) {
    fillDrawing(0);
    pressMark();
    keys.press(ext(scan::del));
    // The arguments are window top, window left, column and row, which puts the mark on drawing
    // row 26, column 36.
    runAt(19, 31, 5, 7);
    const Int markRow = 19 + 7;
    const Int markColumn = 31 + 5;
    EXPECT_EQ(at(markRow, markColumn), 0);
    EXPECT_EQ(at(markRow - 1, markColumn), pattern(markRow - 1, markColumn));
    EXPECT_EQ(at(markRow + 1, markColumn), pattern(markRow + 1, markColumn));
    EXPECT_EQ(at(markRow, markColumn - 1), pattern(markRow, markColumn - 1));
    EXPECT_EQ(at(markRow, markColumn + 1), pattern(markRow, markColumn + 1));
    EXPECT_FALSE(markInPlace(s)) << "erasing the marked cell removes the mark";
    EXPECT_TRUE(shows(5, 7, 0));
    EXPECT_EQ(s.cursorColumn, 5);
    EXPECT_EQ(s.cursorRow, 7);
}

TEST_F(AreaTest, DeleteErasesAnAreaLargerThanTheWindowAndReturnsToTheMark) {
    fillDrawing(0);
    pressMark();
    // Down 20 and right 36 from drawing cell (10, 10): each edge shift keeps the cursor on its
    // drawing cell, so the cursor ends on drawing cell (29, 45) with the window at (19, 31).
    moveCursor(20, 36);
    keys.press(ext(scan::del));
    runAt(0, 0, 10, 10);
    // One step in each direction goes into shifting the window. Thirteen steps down reach row 23,
    // the next shifts the window to 19 with the cursor on row 4, and the last six end on row 10:
    // 19 + 10 - 10 = 19. Across, 31 + 14 - 10 = 35.
    EXPECT_EQ(s.clipboard.areaRows, 19);
    EXPECT_EQ(s.clipboard.areaColumns, 35);
    for (int r = 9; r <= 30; ++r) {
        for (int c = 9; c <= 46; ++c) {
            const bool erased = r >= 10 && r <= 29 && c >= 10 && c <= 45;
            EXPECT_EQ(at(r, c), erased ? 0 : pattern(r, c)) << r << ", " << c;
        }
    }
    // The window had moved to (19, 31) on the way, so the return to the mark has to restore the
    // window as well as the cursor.
    EXPECT_EQ(s.windowTop, 0);
    EXPECT_EQ(s.windowLeft, 0);
    EXPECT_EQ(s.cursorColumn, 10);
    EXPECT_EQ(s.cursorRow, 10);
    EXPECT_TRUE(shows(10, 10, 0));
    // The window's bottom right cell lies inside the erased area, which goes on to drawing row 29
    // and column 45.
    EXPECT_TRUE(shows(37, 23, 0));
    // shows takes the column first and pattern the row first; both name drawing row 10, column 9,
    // just left of the area.
    EXPECT_TRUE(shows(9, 10, pattern(10, 9)));
}

TEST_F(AreaTest, DeleteWithTheCursorLeftOfTheMarkErasesNothingButReturnsToTheMark) {
    fillDrawing(0);
    pressMark();
    moveCursor(0, -5); // the last step shifts the window to columns 1 to 37
    keys.press(ext(scan::del));
    // The queued keys have not run yet, so the copy holds no mark. It is written in by hand on
    // drawing row 5, column 36, where the keys will put it, to give the expected end state.
    const DrawingStore marked = [this] {
        DrawingStore copy = s.drawingStore;
        copy.set(5, 31 + 5, 0, markGlyph);
        return copy;
    }();
    runAt(0, 31, 5, 5);
    // Four steps left reach window column 1, which is drawing column 32. The fifth moves the
    // window to 0 and the cursor to column 32, the same drawing column, so the extent is 32 - 36 =
    // -4.
    EXPECT_EQ(s.clipboard.areaColumns, -4);
    EXPECT_EQ(s.clipboard.areaRows, 0);
    EXPECT_TRUE(std::ranges::equal(s.drawingStore.words(), marked.words()))
        << "nothing erased, the mark stays";
    // A refused delete still goes back to the mark and its window, unlike a refused copy, which
    // leaves the cursor where it is.
    EXPECT_EQ(s.windowLeft, 31);
    EXPECT_EQ(s.cursorColumn, 5);
    EXPECT_EQ(s.cursorRow, 5);
    EXPECT_TRUE(shows(5, 5, markGlyph));
}

TEST_F(AreaTest, CutReachingTheLastRowOrColumnCopiesThenErases) {
    struct Case {
        const char* name;
        Int columns;
        int windowTop, windowLeft, markColumn, markRow, down, right;
        int areaRows, areaColumns;
    };
    // The first mark is on drawing cell (57 + 13, 61 + 29) = (70, 90), and 10 down and 8 right end
    // on (80, 98). The moves stop at window row 23 or column 37 at the latest, so the window does
    // not shift and the extents equal the key counts.
    const Case cases[] = {
        {"row 80 and column 98", 98, 57, 61, 29, 13, 10, 8, 10, 8},
        {"column 130 of a large drawing", 130, 0, 93, 30, 2, 3, 7, 3, 7},
        {"row 80 in one column", 98, 57, 0, 2, 20, 3, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.drawingColumns = c.columns;
        // fillDrawing stops at drawingColumns, so without this reset columns 99 to 130 of the
        // large drawing would still be there in the case after it.
        s.drawingStore = {};
        fillDrawing(0);
        fillBuffer(s, 7);
        pressMark();
        moveCursor(c.down, c.right);
        pressCtrl('S');
        runAt(c.windowTop, c.windowLeft, c.markColumn, c.markRow);
        const int top = c.windowTop + c.markRow;
        const int left = c.windowLeft + c.markColumn;
        ASSERT_EQ(s.clipboard.areaRows, c.areaRows);
        ASSERT_EQ(s.clipboard.areaColumns, c.areaColumns);
        // Guards the table itself: a case that reaches neither the last row nor the last column
        // would not test the edge.
        ASSERT_TRUE(top + c.areaRows == 80 || left + c.areaColumns == c.columns);
        for (int r = 0; r <= c.areaRows; ++r) {
            for (int col = 0; col <= c.areaColumns; ++col) {
                EXPECT_EQ(buffer(r, col), pattern(top + r, left + col)) << r << ", " << col;
                EXPECT_EQ(at(top + r, left + col), 0) << r << ", " << col;
            }
        }
        EXPECT_EQ(buffer(0, c.columns), 0) << "the buffer is cleared up to the last column";
        EXPECT_EQ(buffer(c.areaRows + 1, 0), 0);
        EXPECT_EQ(at(top - 1, left), pattern(top - 1, left));
        EXPECT_EQ(at(top, left - 1), pattern(top, left - 1));
        EXPECT_EQ(s.windowTop, c.windowTop);
        EXPECT_EQ(s.windowLeft, c.windowLeft);
        EXPECT_TRUE(shows(c.markColumn, c.markRow, 0));
        EXPECT_TRUE(shows(c.markColumn + c.areaColumns, c.markRow + c.areaRows, 0));
    }
}

TEST_F(AreaTest, TheMarkIsLookedForInTheCurrentDrawing) {
    for (const bool markInOtherDrawing : {false, true}) {
        SCOPED_TRACE(markInOtherDrawing ? "the same cell of drawing 1 holds 129" : "it does not");
        s.currentDrawing = 0;
        s.drawingStore = {};
        fillDrawing(0);
        fillDrawing(1);
        if (markInOtherDrawing) {
            s.drawingStore.set(6, 4, 1, markGlyph);
        }
        fillBuffer(s, 7);
        // No copy can give 99, as a drawing has 80 rows, so finding it afterwards proves that the
        // extents were not stored.
        s.clipboard.areaRows = 99;
        pressMark();
        // Drawings count from 0, so the key after alt1 selects drawing 1. The mark was set in
        // drawing 0 and its position is now looked up in drawing 1.
        keys.press(ext(scan::alt1 + 1));
        moveCursor(2, 3);
        pressCtrl('C');
        runAt(0, 0, 4, 6);
        // The mark in drawing 0 stays in both cases, because a copy restores the replaced glyph in
        // the drawing that is current at that moment.
        EXPECT_EQ(s.drawingStore.cell(6, 4, 0), markGlyph);
        if (!markInOtherDrawing) {
            EXPECT_EQ(s.clipboard.areaRows, 99) << "Ctrl-C ignored";
            EXPECT_EQ(buffer(0, 0), 7);
            continue;
        }
        EXPECT_EQ(s.clipboard.areaRows, 2);
        EXPECT_EQ(s.drawingStore.cell(6, 4, 1), pattern(6, 4))
            << "the glyph the mark replaced in drawing 0 goes into drawing 1";
        EXPECT_EQ(buffer(0, 0), pattern(6, 4));
        EXPECT_EQ(buffer(2, 3), pattern(8, 7));
    }
}

// Paints the window's pixels in colour 2, so a test sees which cells a paste draws again.
void scribbleWindow(Screen& screen) {
    // Cells are 8 pixels wide and high, so x from 8 to 303 covers window columns 1 to 37 and y
    // from 8 to 191 covers rows 1 to 23.
    for (int y = 8; y < 192; ++y) {
        for (int x = 8; x < 304; ++x) {
            setPixel(screen, x, y, 2);
        }
    }
}

TEST_F(AreaTest, PasteThatDoesNotFitWritesNothingButRedrawsTheVisiblePart) {
    struct Case {
        const char* name;
        Int columns;
        int windowTop, windowLeft, column, row, areaRows, areaColumns;
        bool written;
        int lastColumn, lastRow; // of the cells drawn again
    };
    // Whether a paste fits is decided by the last drawing cell: 57 + 22 + 2 = 81 is one row too
    // many, while 57 + 21 + 2 = 80 still fits. The cells drawn again are cut at the window
    // instead: 34 + 4 = 38 becomes column 37, and 22 + 2 = 24 becomes row 23.
    const Case cases[] = {
        {"last row 81", 98, 57, 0, 5, 22, 2, 3, false, 8, 23},
        {"last row 80", 98, 57, 0, 5, 21, 2, 3, true, 8, 23},
        {"last column 99", 98, 0, 61, 34, 3, 2, 4, false, 37, 5},
        {"last column 98", 98, 0, 61, 33, 3, 2, 4, true, 37, 5},
        {"last column 131", 130, 0, 93, 36, 3, 0, 2, false, 37, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.drawingColumns = c.columns;
        s.drawingStore = {};
        fillDrawing(0);
        fillBuffer(s, 4500);
        // The extents are set directly, so no mark or earlier copy has a part in the result.
        s.clipboard.areaRows = static_cast<Int>(c.areaRows);
        s.clipboard.areaColumns = static_cast<Int>(c.areaColumns);
        s.windowTop = static_cast<Int>(c.windowTop);
        s.windowLeft = static_cast<Int>(c.windowLeft);
        s.cursorColumn = static_cast<Int>(c.column);
        s.cursorRow = static_cast<Int>(c.row);
        const DrawingStore before = s.drawingStore;
        scribbleWindow(screen);
        EXPECT_EQ(pasteArea(t.ctx).step, &topOfEditLoop);
        EXPECT_EQ(std::ranges::equal(s.drawingStore.words(), before.words()), !c.written);
        EXPECT_EQ(s.clipboard.areaColumns, c.areaColumns);
        if (c.written) {
            EXPECT_EQ(windowCell(s, c.lastColumn, c.lastRow), 4500);
        }
        // One cell around the redrawn part is looked at too, as far as the window goes, to catch a
        // redraw that is too large.
        for (int row = c.row - 1; row <= c.lastRow + 1 && row <= 23; ++row) {
            for (int column = c.column - 1; column <= c.lastColumn + 1 && column <= 37; ++column) {
                const bool drawn = row >= c.row && row <= c.lastRow && column >= c.column &&
                                   column <= c.lastColumn;
                if (drawn) {
                    // After a refused paste this compares with the unchanged pattern, so the cells
                    // were drawn again from the drawing and not from the buffer.
                    EXPECT_TRUE(showsDrawing(column, row)) << column << ", " << row;
                } else {
                    EXPECT_EQ(screen.pixel(8 * column, 8 * row), 2) << column << ", " << row;
                }
            }
        }
        EXPECT_EQ(s.cursorColumn, c.column);
        EXPECT_EQ(s.cursorRow, c.row);
        EXPECT_EQ(s.savedCursorColumn, c.column);
        EXPECT_EQ(s.savedCursorRow, c.row);
    }
}

// A Ctrl-C with the cursor left of the mark leaves the buffer but stores a negative column
// extent; the paste after it makes that 0 and writes the buffer's first column, empty cells
// included, over what was there.
TEST_F(AreaTest, PasteAfterACopyLeftOfTheMarkWritesTheFirstBufferColumnZerosIncluded) {
    fillDrawing(0);
    pressMark();
    moveCursor(1, 2);
    pressCtrl('C'); // buffer rows 0 and 1 from drawing rows 3 and 4, the rest of it 0
    // The first copy put the cursor back on drawing row 3, column 4 and removed the mark, so the
    // new mark goes on the same cell.
    pressMark();
    moveCursor(3, -2);
    pressCtrl('C'); // ignored: 3 rows down but 2 columns left
    runAt(0, 0, 4, 3);
    ASSERT_EQ(s.clipboard.areaRows, 3);
    ASSERT_EQ(s.clipboard.areaColumns, -2);
    ASSERT_EQ(buffer(1, 0), pattern(4, 4));

    // With the window at (0, 0) window and drawing cells have the same numbers, so the paste
    // starts at drawing row 10, column 20.
    s.cursorColumn = 20;
    s.cursorRow = 10;
    scribbleWindow(screen);
    EXPECT_EQ(pasteArea(t.ctx).step, &topOfEditLoop);
    EXPECT_EQ(s.clipboard.areaColumns, 0);
    EXPECT_EQ(s.clipboard.areaRows, 3);
    for (int r = 9; r <= 14; ++r) {
        for (int c = 19; c <= 21; ++c) {
            const bool pasted = r >= 10 && r <= 13 && c == 20;
            // Rows 10 and 11 get the two copied cells, from drawing rows 3 and 4, hence r - 7.
            // Rows 12 and 13 get buffer rows 2 and 3, which the first copy cleared to 0.
            const Int expected = !pasted ? pattern(r, c) : r <= 11 ? pattern(r - 7, 4) : Int{0};
            EXPECT_EQ(at(r, c), expected) << r << ", " << c;
            if (pasted) {
                EXPECT_TRUE(showsDrawing(c, r)) << r << ", " << c;
            } else {
                EXPECT_EQ(screen.pixel(8 * c, 8 * r), 2) << "not drawn: " << r << ", " << c;
            }
        }
    }
}

TEST_F(AreaTest, PastePastTheWindowChangesTheDrawingAndShowsAfterPanning) {
    // Five rows of ten cells get the values 5000 to 5049, one each, so a swapped or shifted cell
    // shows.
    for (int r = 0; r <= 4; ++r) {
        for (int c = 0; c <= 9; ++c) {
            buffer(r, c) = static_cast<Int>(5000 + 10 * r + c);
        }
    }
    s.clipboard.areaRows = 4;
    s.clipboard.areaColumns = 9;
    for (int y = 8; y < 192; ++y) {
        setPixel(screen, 304, y, 2); // the gap column beside the window
    }
    pressCtrl('P');
    runAt(0, 0, 34, 21);
    for (int r = 0; r <= 4; ++r) {
        for (int c = 0; c <= 9; ++c) {
            EXPECT_EQ(at(21 + r, 34 + c), 5000 + 10 * r + c) << r << ", " << c;
        }
    }
    // The paste starts in column 34 of row 21, so 4 of its 10 columns and 3 of its 5 rows lie
    // inside the window; the rest goes into the drawing alone.
    for (int row = 21; row <= 23; ++row) {
        for (int column = 34; column <= 37; ++column) {
            EXPECT_TRUE(shows(column, row, 5000 + 10 * (row - 21) + column - 34));
        }
        // Window column 37 ends at pixel 303, so a 38th column would start at x = 304 and paint
        // over this colour.
        EXPECT_EQ(screen.pixel(304, 8 * row), 2) << "nothing drawn beyond the window";
    }

    // F4 moves the window 31 columns right and F6 19 rows down. The block's first cell then shows
    // in column 34 - 31 = 3, row 21 - 19 = 2, and the whole block fits.
    keys.press(functionKey(4));
    keys.press(functionKey(6));
    t.run(topOfEditLoop);
    ASSERT_EQ(s.windowLeft, 31);
    ASSERT_EQ(s.windowTop, 19);
    for (int r = 0; r <= 4; ++r) {
        for (int c = 0; c <= 9; ++c) {
            EXPECT_TRUE(shows(34 + c - 31, 21 + r - 19, 5000 + 10 * r + c)) << r << ", " << c;
        }
    }
}

} // namespace
} // namespace varnok::test

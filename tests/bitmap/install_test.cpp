#include "bitmap/area_tools.hpp"

#include "bitmap/bitmap_fixture.hpp"

namespace varnok::test {
namespace {

constexpr Int marker = 4095;

// Corners and the marker's picture decide what an install of otherwise blank cells changes.
TEST_F(BitmapTest, InstallOfBlankCellsChangesOnlyTheCorners) {
    struct Case {
        const char* name;
        int markColumn, markRow, boxColumn, boxRow;
        bool blankMarker;
        Int markCellAfter, boxCellAfter;
        int highest, used;
    };
    const Case cases[] = {
        {"blank marker", 5, 5, 8, 7, true, 32, 0, 380, 0},
        {"drawn marker becomes both corners", 5, 5, 8, 7, false, 32, 4096, 4096, 1},
        {"mark below and right: no cell", 8, 7, 5, 5, false, 32, 0, 380, 0},
        {"mark right only: no cell", 8, 5, 5, 7, false, 32, 0, 380, 0},
        {"mark in window row 1 stays", 5, 1, 8, 3, true, 129, 0, 380, 0},
        {"mark in window column 1 stays", 1, 5, 3, 8, true, 129, 0, 380, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BitmapScene fresh;
        // The drawn marker: one pixel of colour 3 at (5, 1), clear of the cross-hair.
        fresh.clearGlyph(marker);
        fresh.s.glyphTable.setWord(marker, 1, 0x3000);
        if (k.blankMarker) {
            fresh.clearGlyph(marker);
        }
        fresh.markAt(k.markColumn, k.markRow);
        fresh.boxOn(k.boxColumn, k.boxRow);
        EXPECT_EQ(installObject(fresh.t.ctx).step, bitmapModeKeyWait);
        EXPECT_EQ(fresh.cell(k.markColumn, k.markRow), k.markCellAfter);
        EXPECT_EQ(fresh.cell(k.boxColumn, k.boxRow), k.boxCellAfter);
        EXPECT_EQ(fresh.s.bitmap.highestInstalledGlyph, k.highest);
        EXPECT_EQ(fresh.usedUserGlyphs(), k.used);
        EXPECT_TRUE(fresh.labelShows("10ex"));
        EXPECT_EQ(fresh.screen.pixel(8 * k.boxColumn + 5, 8 * k.boxRow + 1), k.blankMarker ? 0 : 3)
            << "the box's cell shows the marker";
        for (int r = 1; r <= windowRows; ++r) {
            for (int c = 1; c <= windowColumns; ++c) {
                const bool corner =
                    (c == k.markColumn && r == k.markRow) || (c == k.boxColumn && r == k.boxRow);
                if (!corner) {
                    ASSERT_EQ(fresh.cell(c, r), 0) << c << ", " << r;
                }
            }
        }
    }
}

// Cells are captured from the screen, so what counts is the picture, not the glyph number.
TEST_F(BitmapTest, IdenticalCellsShareOneGlyphAndEarlierInstallsAreReused) {
    clearGlyph(marker);
    for (int w = 0; w < 8; ++w) {
        s.glyphTable.setWord(4096, w, s.glyphTable.word('B', w)); // installed before
    }
    paint(3, 3, 'A');
    paint(4, 3, 'A');
    paint(3, 4, 'B');
    paint(6, 4, 'C');
    set(5, 3, 77); // a blank picture keeps what the drawing had
    markAt(2, 2);
    boxOn(7, 5);
    installObject(t.ctx);
    EXPECT_EQ(cell(3, 3), 4097);
    EXPECT_EQ(cell(4, 3), 4097);
    EXPECT_EQ(cell(3, 4), 4096);
    EXPECT_EQ(cell(6, 4), 4098);
    EXPECT_EQ(cell(5, 3), 77);
    EXPECT_TRUE(glyphEquals(4097, 'A'));
    EXPECT_TRUE(glyphEquals(4096, 'B'));
    EXPECT_TRUE(glyphEquals(4098, 'C'));
    EXPECT_EQ(usedUserGlyphs(), 3);
    EXPECT_EQ(s.bitmap.highestInstalledGlyph, 4098);

    // The same picture again, elsewhere: nothing is written, the number is shared.
    paint(10, 10, 'C');
    markAt(9, 9);
    boxOn(11, 11);
    installObject(t.ctx);
    EXPECT_EQ(cell(10, 10), 4098);
    EXPECT_EQ(usedUserGlyphs(), 3);
}

// The first free glyph wins over a later equal one, and a glyph freed in the middle is reused.
TEST_F(BitmapTest, SearchTakesTheFirstGlyphThatIsFreeOrEqual) {
    clearGlyph(marker);
    for (int w = 0; w < 8; ++w) {
        s.glyphTable.setWord(4096, w, s.glyphTable.word('X', w));
        s.glyphTable.setWord(4098, w, s.glyphTable.word('A', w));
    }
    paint(3, 3, 'A');
    markAt(2, 2);
    boxOn(4, 4);
    installObject(t.ctx);
    EXPECT_EQ(cell(3, 3), 4097);
    EXPECT_TRUE(glyphEquals(4097, 'A'));
}

// Only glyph 8191 is free. The glyph file lacks its last byte (pixels 4 to 7 of row 7), so it
// takes only an image that leaves them clear; the install stops at the first cell that finds no
// glyph, and the cells before it keep their new numbers.
TEST_F(BitmapTest, InstallWithEveryUserGlyphTakenStopsAtTheCellThatFindsNone) {
    struct Case {
        const char* name;
        std::uint16_t lastRow; // row 7 of the first cell's picture
        bool firstFits;
    };
    const Case cases[] = {
        {"last byte clear", 0x00C3, true},
        {"last byte set", 0x0300, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BitmapScene fresh;
        fresh.t.fillSyntheticGlyphs(); // every user glyph in use, none like the font's letters
        fresh.clearGlyph(marker);
        fresh.clearGlyph(8191);
        fresh.s.glyphTable.setWord('A', 7, k.lastRow);
        drawWindow(fresh.t.ctx);
        fresh.paint(3, 3, 'A');
        fresh.paint(4, 3, 'B');
        fresh.markAt(2, 2);
        fresh.boxOn(5, 4);
        try {
            installObject(fresh.t.ctx);
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.errorNumber(), err::subscriptOutOfRange);
        }
        EXPECT_EQ(fresh.cell(3, 3), k.firstFits ? 8191 : 0);
        EXPECT_EQ(fresh.glyphEquals(8191, 'A'), k.firstFits);
        EXPECT_EQ(fresh.cell(4, 3), 0) << "the cells from the one that found none are unchanged";
        EXPECT_EQ(fresh.s.bitmap.highestInstalledGlyph, k.firstFits ? 8191 : 380);
        EXPECT_FALSE(fresh.labelShows("10ex"));
    }
}

} // namespace
} // namespace varnok::test

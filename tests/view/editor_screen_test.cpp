/*
 * Checks how the editor screen is drawn, from single cells, palette entries and glyph text up to
 * the rulers, the window and the full screen. The tests put glyph words, drawing cells, names and
 * window positions into the editor state, call a drawing function on the context, and read the
 * pixels back as whole cells, row words or single pixels. A cell is 8 by 8 pixels, so cell column
 * c and row r start at pixel 8 * c, 8 * r. The full redraw also hands back the next step, and
 * tests that go on from there run into the edit loop.
 */
#include "view/editor_screen.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "editor/edit_loop.hpp"
#include "editor/editor_fixture.hpp"
#include "editor/function_keys.hpp"

namespace varnok::test {
namespace {

using EditorScreenTest = EditorTest;

TEST_F(EditorScreenTest, BlankGlyphsReplaceAllPixelsOfTheCell) {
    // Colour 3 sets both bits of a pixel, so eight such pixels read back as the row word 0xFFFF.
    // Any pixel left over in a blank cell would make its word nonzero.
    for (int x = 0; x < 320; ++x) {
        for (int y = 0; y < 16; ++y) {
            setPixel(screen, x, y, 3);
        }
    }
    s.glyphTable.setWord(32, 3, 0xFFFF); // even a drawn blank glyph is not used for 0 and 32
    drawCell(t.ctx, 1, 0, 0);
    drawCell(t.ctx, 2, 0, 32);
    drawCell(t.ctx, 3, 0, 200);
    for (int w = 0; w < 8; ++w) {
        EXPECT_EQ(rowWordAt(screen, 8, w), 0);
        EXPECT_EQ(rowWordAt(screen, 16, w), 0);
    }
    EXPECT_TRUE(shows(3, 0, 200));
    EXPECT_EQ(rowWordAt(screen, 32, 0), 0xFFFF) << "the neighbour cell is not touched";
}

// The window and the page repaint only when the screen's revision moved: a full redraw that
// puts the same pixels again must not move it, and one that mends a single pixel anywhere on
// the editor screen draws (rulers, palette, window, status line) must.
TEST_F(EditorScreenTest, AFullRedrawIsAChangeExactlyWhenAPixelChanged) {
    // Each glyph row gets a word of its own, from 128 * 8 = 1024 to 427 * 8 + 7 = 3423, so a wrong
    // glyph or a wrong row shows up as other pixels.
    for (int g = 128; g < 428; ++g) {
        for (int w = 0; w < 8; ++w) {
            s.glyphTable.setWord(g, w, static_cast<std::uint16_t>(g * 8 + w));
        }
    }
    // The remainder keeps the numbers within 128 to 427, the glyphs given words above.
    for (int r = 2; r <= 23; ++r) {
        for (int c = 2; c <= 39; ++c) {
            set(c, r, static_cast<Int>(128 + (r * c) % 300));
        }
    }
    drawEditorScreen(t.ctx);
    // A copy, not a reference: every mended screen below must come back to exactly these pixels.
    const std::array<std::uint8_t, sizeof screen.pixels> drawn = screen.pixels;
    const std::uint64_t revision = screen.revision;
    drawEditorScreen(t.ctx);
    EXPECT_EQ(screen.revision, revision) << "the same pixels again";
    struct Spot {
        int x;
        int y;
    };
    // Each spot lies on something that gets drawn, not in a palette gap. For example, y = 187 is 9
    // * 20 + 7, the last pixel row of the last palette entry, and y = 195 is in text row 195 / 8 =
    // 24, the status line.
    for (const Spot spot : {Spot{0, 0}, Spot{319, 7}, Spot{3, 100}, Spot{315, 150}, Spot{8, 8},
                            Spot{315, 187}, Spot{160, 100}, Spot{0, 199}, Spot{100, 195}}) {
        std::uint8_t& pixel = screen.pixels[static_cast<std::size_t>(spot.y * 320 + spot.x)];
        // Adding 1 modulo 4 gives a different colour that is still within 0 to 3, so the redraw
        // has something to mend at every spot.
        pixel = static_cast<std::uint8_t>((pixel + 1) % 4);
        // Read after the pixel is spoiled, so that only the redraw's own effect on the revision is
        // compared.
        const std::uint64_t before = screen.revision;
        drawEditorScreen(t.ctx);
        EXPECT_NE(screen.revision, before) << spot.x << "," << spot.y;
        EXPECT_EQ(screen.pixels, drawn) << spot.x << "," << spot.y;
        const std::uint64_t after = screen.revision;
        drawEditorScreen(t.ctx);
        EXPECT_EQ(screen.revision, after) << spot.x << "," << spot.y;
    }
}

// The row ruler drawn with the window in one block is the two drawn one after the other, with
// the window anywhere in the drawing; a window that fails its checks fails with the ruler drawn.
TEST_F(EditorScreenTest, TheRowRulerWithTheWindowIsBothDrawnInTurn) {
    // The number changes by 31 from row to row and by 7 from column to column, modulo 300, so a
    // window drawn one cell off would show other glyphs.
    for (int r = 1; r <= 80; ++r) {
        for (int c = 1; c <= 98; ++c) {
            s.drawingStore.set(r, c, s.currentDrawing, static_cast<Int>((r * 31 + c * 7) % 300));
        }
    }
    struct Window {
        Int top;
        Int left;
    };
    // The window shows rows top + 1 to top + 23 and columns left + 1 to left + 37. Top 57
    // therefore ends on row 80, and left 93 ends on column 130, past the 98 columns filled above.
    for (const Window w : {Window{0, 0}, Window{57, 60}, Window{9, 93}, Window{30, 1}}) {
        s.windowTop = w.top;
        s.windowLeft = w.left;
        Screen inTurn = screen;
        // The drawing functions write to the context's own screen, so the copy is swapped in to be
        // drawn on and swapped out again. Both ways of drawing thus start from the same pixels.
        std::swap(inTurn, screen);
        drawRowRuler(t.ctx);
        drawWindow(t.ctx);
        std::swap(inTurn, screen);
        drawRowRulerAndWindow(t.ctx);
        EXPECT_EQ(screen.pixels, inTurn.pixels) << w.top << "," << w.left;
    }
    s.windowTop = 70; // the window would reach row 93
    Screen inTurn = screen;
    std::swap(inTurn, screen);
    setGraphicsMode(screen);
    drawRowRuler(t.ctx);
    std::swap(inTurn, screen);
    setGraphicsMode(screen);
    // Stays 0 if nothing is thrown, so the check for 9 also proves that the call failed.
    int error = 0;
    try {
        drawRowRulerAndWindow(t.ctx);
    } catch (const Failure& failure) {
        error = failure.errorNumber();
    }
    EXPECT_EQ(error, 9);
    EXPECT_EQ(screen.pixels, inTurn.pixels) << "the ruler is drawn, the window not";
}

TEST_F(EditorScreenTest, CellsDrawFromTheLowerOrUpperHalf) {
    // 4095 is the last glyph of the lower half, 4096 the first of the upper half and 8191 the last
    // number in the table. Cell 39, 24 is the last of the 40 by 25 cells and 0, 0 the first.
    drawCell(t.ctx, 39, 24, 4095);
    drawCell(t.ctx, 0, 0, 4096);
    drawCell(t.ctx, 5, 5, 8191);
    EXPECT_TRUE(shows(39, 24, 4095));
    EXPECT_TRUE(shows(0, 0, 4096));
    EXPECT_TRUE(shows(5, 5, 8191));
}

// A drawing file may hold any word in a cell; such a cell shows blank and keeps its number, so
// one bad word neither ends the program nor keeps the failure handler redrawing for ever.
TEST_F(EditorScreenTest, GlyphNumbersOutsideTheTableDrawAsBlankCells) {
    for (const Int glyph : {Int{8192}, Int{9000}, Int{-1}, Int{-32768}}) {
        SCOPED_TRACE(glyph);
        // Another glyph goes in first, so a call that skipped the bad number without drawing would
        // leave 200 standing and fail the check for a blank.
        drawCell(t.ctx, 4, 4, 200);
        drawCell(t.ctx, 4, 4, glyph);
        EXPECT_TRUE(shows(4, 4, 32));
    }
    armFailureHandler(t.ctx, generalFailureHandler);
    set(10, 22, -1);
    set(20, 5, 8192);
    keys.idle(1);
    // The run starts at the full redraw and follows the returned step into the edit loop. With the
    // general handler armed, a failure on the way would show as a pause of the host.
    EXPECT_EQ(t.run(drawEditorScreen), 0);
    EXPECT_EQ(t.host.pauses, 0) << "no failure message";
    EXPECT_EQ(s.blinkPhase, 1) << "the edit loop runs";
    EXPECT_TRUE(shows(10, 22, 32));
    EXPECT_EQ(cell(10, 22), -1);
    EXPECT_EQ(cell(20, 5), 8192);
}

TEST_F(EditorScreenTest, AGlyphRowWithOnlyBitsSevenAndSixHasOnlyPixelZero) {
    // Bits 7 and 6 of the word are the two bits of the leftmost pixel, so 0x00C0 gives that pixel
    // colour 3 and the other seven colour 0. Cell 2, 3 starts at x = 16, y = 24.
    s.glyphTable.setWord(200, 0, 0x00C0);
    drawCell(t.ctx, 2, 3, 200);
    EXPECT_EQ(screen.pixel(16, 24), 3);
    for (int x = 17; x < 24; ++x) {
        EXPECT_EQ(screen.pixel(x, 24), 0);
    }
}

TEST_F(EditorScreenTest, PaletteEntriesSitNinePixelsApartWithTheirGapUntouched) {
    for (int y = 0; y < 200; ++y) {
        // x = 315 runs through the middle of the palette, whose entries cover x 312 to 319. A gap
        // that keeps colour 1 was not drawn on.
        setPixel(screen, 315, y, 1);
    }
    s.paletteGroup = 2;
    drawPalette(t.ctx);
    for (int r = 0; r < 21; ++r) {
        // A group spans 84 glyphs, which is 21 entries of 4, so group 2 starts at 128 + 168 = 296
        // and its last entry is 296 + 80 = 376.
        EXPECT_TRUE(paletteShows(r, 128 + 84 * 2 + 4 * r)) << "entry " << r;
        EXPECT_EQ(screen.pixel(315, 9 * r + 8), 1) << "gap below entry " << r;
    }
    // 189 = 9 * 21 is where one more entry would start, so the palette ends after entry 20.
    EXPECT_EQ(screen.pixel(315, 189), 1);
}

TEST_F(EditorScreenTest, PaletteDrawsZeroAsBlankAndBlankFromTheLowerHalf) {
    // The palette takes the blank's pixels from the table, for number 0 as well, where drawCell
    // leaves the cell empty whatever glyph 32 holds.
    s.glyphTable.setWord(32, 0, 0x1234);
    drawPaletteEntry(t.ctx, 0, 0);
    drawPaletteEntry(t.ctx, 1, 32);
    EXPECT_EQ(rowWordAt(screen, 312, 0), 0x1234);
    EXPECT_EQ(rowWordAt(screen, 312, 9), 0x1234);
}

TEST_F(EditorScreenTest, GlyphTextDrawsCharactersAsLowerGlyphsAndBlanksAsBlankCells) {
    s.glyphTable.setWord(32, 0, 0x1234);
    // The length is given because the text holds a NUL, which would otherwise end it after two
    // characters. The four characters go to columns 3 to 6.
    drawGlyphText(t.ctx, 3, 24, std::string("A \0\x81", 4));
    EXPECT_TRUE(shows(3, 24, 'A'));
    EXPECT_EQ(rowWordAt(screen, 32, 192), 0);
    EXPECT_EQ(rowWordAt(screen, 40, 192), 0);
    EXPECT_TRUE(shows(6, 24, 0x81));
    EXPECT_EQ(s.drawingStore.cell(24, 3, 0), 0) << "nothing goes into the drawing";
}

struct RulerCase {
    Int windowLeft;
    Int windowTop;
    int column;
    Int columnGlyph;
    int row;
    Int rowGlyph;
};

TEST_F(EditorScreenTest, RulerLabelsStandAtMultiplesOfTenAndTicksElsewhere) {
    // A label belongs to windowLeft + column or windowTop + row. Column 93 + 7 = 100 gives 11 +
    // 100 / 10 = 21, while 0 + 37 is no multiple of ten and gives the tick 7. Row 19 + 1 = 20
    // gives 23 + 20 / 10 = 25, and 57 + 22 = 79 gives the tick 8.
    const RulerCase cases[] = {
        {0, 0, 0, 11, 1, 8},     {31, 19, 0, 7, 1, 25},    {0, 0, 37, 7, 10, 24},
        {93, 57, 7, 21, 23, 31}, {93, 57, 17, 22, 13, 30}, {93, 57, 27, 23, 3, 29},
        {93, 57, 37, 24, 22, 8}, {61, 38, 9, 18, 2, 27},
    };
    // With 130 columns the window can stand at left 93, since its last column is then 93 + 37 =
    // 130.
    s.drawingColumns = 130;
    for (const RulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.windowLeft << ", " << c.windowTop);
        s.windowLeft = c.windowLeft;
        s.windowTop = c.windowTop;
        drawColumnRuler(t.ctx);
        drawRowRuler(t.ctx);
        EXPECT_EQ(columnRulerGlyph(s, c.column), c.columnGlyph);
        EXPECT_TRUE(shows(c.column, 0, c.columnGlyph));
        EXPECT_EQ(rowRulerGlyph(s, c.row), c.rowGlyph);
        EXPECT_TRUE(shows(0, c.row, c.rowGlyph));
    }
}

TEST_F(EditorScreenTest, WindowShowsTheCurrentDrawingAtTheWindowPosition) {
    s.currentDrawing = 3;
    s.windowLeft = 61;
    s.windowTop = 57;
    s.drawingStore.set(58, 62, 3, 300);
    s.drawingStore.set(80, 98, 3, 4100);
    // This cell falls inside the window, at column 70 - 61 = 9 and row 70 - 57 = 13, but belongs
    // to drawing 2, so it must stay blank while drawing 3 is shown.
    s.drawingStore.set(70, 70, 2, 301);
    drawWindow(t.ctx);
    EXPECT_TRUE(shows(1, 1, 300));
    EXPECT_TRUE(shows(37, 23, 4100));
    EXPECT_TRUE(shows(9, 13, 32));
}

TEST_F(EditorScreenTest, FullScreenHasRulersPaletteStatusLineAndWindowThenTheLoop) {
    s.paletteGroup = 1;
    s.paletteRow = 7;
    set(5, 6, 140);
    const Next next = drawEditorScreen(t.ctx);
    // The redraw does not run the loop itself; it returns it as the next step for the driver.
    EXPECT_EQ(next.step, &editLoop);
    EXPECT_EQ(s.paletteRow, 0);
    EXPECT_EQ(s.menuText, "2dr 3ld 4lf 5dn 6up 7rt 8pt 9sv 10ex");
    // Nine items of four characters and the last "10ex" make exactly 40, one character for each
    // column of the row.
    EXPECT_EQ(s.glyphText, "1hp 2dr 3ld 4lf 5dn 6up 7rt 8pt 9sv 10ex");
    EXPECT_TRUE(shows(0, 0, 11));
    EXPECT_TRUE(shows(0, 1, 8));
    EXPECT_TRUE(shows(5, 6, 140));
    EXPECT_TRUE(paletteShows(20, 128 + 84 + 80));
    for (int c = 0; c < 40; ++c) {
        EXPECT_TRUE(shows(c, 24, s.glyphText[static_cast<std::size_t>(c)])) << c;
    }
    EXPECT_EQ(t.host.title.rfind("VARNOK - drawing 1 * - ", 0), 0u) << t.host.title;
}

TEST_F(EditorScreenTest, ShortNameLeavesTheLastStatusCellAsItWas) {
    s.drawingNames[0] = "ab";
    // "ab", a space and the 36 characters of the menu make 39, which fill columns 0 to 38. Glyph
    // 300 is put in column 39 to show that nothing is drawn there.
    drawCell(t.ctx, 39, 24, 300);
    drawEditorScreen(t.ctx);
    EXPECT_TRUE(shows(38, 24, 'x'));
    EXPECT_TRUE(shows(39, 24, 300));
}

TEST_F(EditorScreenTest, LongNameIsCutAtTheLastCellColumn) {
    // Eight letters, a space and the menu make 45 characters, so the last five are cut from the
    // row. The window title still has the whole name.
    s.drawingNames[0] = "LONGNAME";
    drawEditorScreen(t.ctx);
    EXPECT_TRUE(shows(0, 24, 'L'));
    EXPECT_TRUE(shows(8, 24, ' '));
    EXPECT_TRUE(shows(39, 24, 'v')); // "LONGNAME 2dr ... 9sv" fills the row
    EXPECT_EQ(t.host.title, "VARNOK - drawing 1 \"LONGNAME\" - wire");
}

} // namespace
} // namespace varnok::test

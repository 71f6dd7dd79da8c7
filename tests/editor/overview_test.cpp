/*
 * Checks the picture that shows a whole drawing at two by two pixels per cell. Most tests write
 * glyph words and drawing cells, run showOverview directly and read single pixels back; the key
 * test and the golden test reach it through Ctrl-Z in the running editor. A pixel of the picture
 * is colour 3 if its quarter of the glyph holds a pixel of any colour but 0, and 0 otherwise.
 * Tests that must tell a dark pixel from an untouched one first paint the screen in colour 2,
 * which the picture itself does not use.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/shipped_glyphs.hpp"
#include "editor/area_fixture.hpp"
#include "editor/area_operations.hpp"
#include "editor/overview.hpp"
#include "support/golden.hpp"

namespace varnok::test {
namespace {

using OverviewTest = AreaTest;

// The four overview pixels of drawing cell (r, c): upper left, upper right, lower left, lower
// right.
std::array<int, 4> overviewPixels(const Screen& screen, int row, int column) {
    // Cells count from 1, so cell (1, 1) starts at (17, 18), and cell (80, 130) starts at (275,
    // 176) and ends at (276, 177).
    const int x = 2 * column + 15;
    const int y = 2 * row + 16;
    return {screen.pixel(x, y), screen.pixel(x + 1, y), screen.pixel(x, y + 1),
            screen.pixel(x + 1, y + 1)};
}

// Gives the whole graphics screen one known colour, so that a later check can see which pixels
// were written.
void paintScreen(Screen& screen, int colour) {
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::graphicsWidth; ++x) {
            setPixel(screen, x, y, colour);
        }
    }
}

TEST_F(OverviewTest, AnyNonZeroColourInAHalfLightsItsPixel) {
    struct Case {
        const char* name;
        int word;
        std::uint16_t value;
        std::array<int, 4> lit;
    };
    // Words 0 to 3 form the upper half and 4 to 7 the lower; the low byte holds the left four
    // pixels and the high byte the right four. For example, 0x0080 in word 5 sets bits 7-6 to 2,
    // which is pixel 0 in colour 2, so only the lower left pixel lights.
    const Case cases[] = {
        {"pixel 7 in colour 1, upper half", 0, 0x0100, {0, 3, 0, 0}},
        {"pixel 7 in colour 1, upper half, last row", 3, 0x0100, {0, 3, 0, 0}},
        {"pixel 7 in colour 1, lower half", 4, 0x0100, {0, 0, 0, 3}},
        {"pixel 7 in colour 1, lower half, last row", 7, 0x0100, {0, 0, 0, 3}},
        {"pixel 3 in colour 1", 2, 0x0001, {3, 0, 0, 0}},
        {"pixel 0 in colour 2", 5, 0x0080, {0, 0, 3, 0}},
        {"pixel 4 in colour 2", 1, 0x8000, {0, 3, 0, 0}},
        {"a row of colour 2", 6, 0xAAAA, {0, 0, 3, 3}},
        {"colour 3 everywhere", 0, 0xFFFF, {3, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Int glyph : {Int{300}, Int{5000}}) { // either half of the table
            for (int w = 0; w < 8; ++w) {
                // Writes all eight words, so nothing of the case before remains in the glyph.
                s.glyphTable.setWord(glyph, w, w == c.word ? c.value : 0);
            }
            s.drawingStore.set(40, 50, 0, glyph);
            paintScreen(screen, 2);
            t.run(showOverview);
            EXPECT_EQ(overviewPixels(screen, 40, 50), c.lit) << "glyph " << glyph;
        }
    }
}

TEST_F(OverviewTest, AGlyphInColourTwoOnlyIsShownLit) {
    for (int w = 0; w < 8; ++w) {
        // 0x2008 has colour 2 in pixels 2 and 5, 0x0820 in pixels 1 and 6. Both halves of every
        // row are therefore occupied, and all four overview pixels must be 3 although the glyph
        // has no colour 3.
        s.glyphTable.setWord(400, w, static_cast<std::uint16_t>(w % 2 == 0 ? 0x2008 : 0x0820));
    }
    s.drawingStore.set(1, 1, 0, 400);
    t.run(showOverview);
    EXPECT_EQ(overviewPixels(screen, 1, 1), (std::array<int, 4>{3, 3, 3, 3}));
}

TEST_F(OverviewTest, GlyphsZeroAndThirtyTwoAreTestedThroughTheirTableWords) {
    s.glyphTable.setWord(0, 0, 0);
    for (int w = 0; w < 8; ++w) {
        s.glyphTable.setWord(32, w, 0);
    }
    s.drawingStore.set(3, 3, 0, 32);
    t.run(showOverview);
    EXPECT_EQ(overviewPixels(screen, 3, 3), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(overviewPixels(screen, 3, 4), (std::array<int, 4>{0, 0, 0, 0})) << "glyph 0";

    // 0x0004 is pixel 2 in a lower row and 0x0400 is pixel 6 in an upper row, so glyph 32 lights
    // its lower left and glyph 0 its upper right. The two numbers get no special treatment as
    // blanks here, unlike in imageAtShows.
    s.glyphTable.setWord(32, 5, 0x0004);
    s.glyphTable.setWord(0, 0, 0x0400);
    t.run(showOverview);
    EXPECT_EQ(overviewPixels(screen, 3, 3), (std::array<int, 4>{0, 0, 3, 0}));
    EXPECT_EQ(overviewPixels(screen, 3, 4), (std::array<int, 4>{0, 3, 0, 0})) << "glyph 0";
}

TEST_F(OverviewTest, CellNumbersThatNameNoGlyphStayDark) {
    s.drawingStore.set(7, 8, 0, -1);
    s.drawingStore.set(7, 9, 0, 9000);
    t.run(showOverview);
    EXPECT_EQ(overviewPixels(screen, 7, 8), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(overviewPixels(screen, 7, 9), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.drawingStore.cell(7, 9, 0), 9000);
}

TEST_F(OverviewTest, ThePictureCoversTwoPixelsSquarePerCellAndNothingElse) {
    for (const Int columns : {Int{98}, Int{130}}) {
        SCOPED_TRACE(columns);
        s.drawingColumns = columns;
        // Emptied for each width, so that only the columns in use hold the lit glyph.
        s.drawingStore = {};
        for (int c = 1; c <= columns; ++c) {
            for (int r = 1; r <= 80; ++r) {
                s.drawingStore.set(r, c, 0, 300); // lit in all four pixels
            }
        }
        paintScreen(screen, 2);
        t.run(showOverview);
        // The last pixel column is 212 for 98 columns and 276 for 130. Column 16, left of the
        // first cell, is drawn dark, and the loops reach two pixels past the picture on every side
        // to find stray writes.
        const int right = 16 + 2 * columns;
        for (int y = 16; y <= 179; ++y) {
            for (int x = 14; x <= right + 2; ++x) {
                const bool inside = y >= 18 && y <= 177 && x >= 16 && x <= right;
                const int expected = !inside ? 2 : x == 16 ? 0 : 3;
                ASSERT_EQ(screen.pixel(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST_F(OverviewTest, KeysUpToCtrlZAreDiscardedThenTheEditorScreenReturns) {
    fillDrawing(0);
    // The first Ctrl-Z opens the overview and the last one closes it. The keys between would type
    // letters, place a symbol or leave the program if the editor received them.
    pressCtrl('Z');
    keys.type("ab");
    keys.press("\r");
    keys.press(ext(scan::f10));
    keys.press(ctrlKey('C'), shift::ctrl);
    pressCtrl('Z');
    runAt(19, 31, 7, 9);
    EXPECT_TRUE(keys.empty());
    // Window top 19 plus cursor row 9 and window left 31 plus cursor column 7 give drawing cell
    // (28, 38), where a typed letter would have landed.
    EXPECT_EQ(at(19 + 9, 31 + 7), pattern(19 + 9, 31 + 7)) << "the keys were not acted on";
    EXPECT_EQ(s.cursorColumn, 7);
    EXPECT_EQ(s.cursorRow, 9);
    EXPECT_EQ(s.savedCursorColumn, 7);
    EXPECT_EQ(s.paletteRow, 0);
    for (int row = 2; row <= 23; row += 7) {
        for (int column = 2; column <= 37; column += 5) {
            EXPECT_TRUE(showsDrawing(column, row)) << "the window is drawn again";
        }
    }
}

// A large drawing in use up to its last column: a frame, bus lines with pads where they cross,
// rows of palette symbols and two lines of text on a blank ground.
void fillShowcaseDrawing(EditorState& s) {
    const std::string text = "VARNOK  OVERVIEW OF A LARGE DRAWING";
    for (int c = 1; c <= 130; ++c) {
        for (int r = 1; r <= 80; ++r) {
            const bool across = r == 1 || r == 80 || (r % 20 == 10);
            const bool down = c == 1 || c == 130 || (c % 25 == 20 && r >= 10 && r <= 70);
            Int glyph = 32;
            // The order of the branches decides what wins where shapes meet: a crossing before a
            // line, and a line before symbols and text. Cell (40, 45) therefore holds the line
            // glyph 133 and no letter.
            if (across && down) {
                glyph = 380;
            } else if (across) {
                glyph = 132;
            } else if (down) {
                glyph = 133;
            } else if ((r == 20 || r == 60) && c % 3 == 0) {
                // Spreads the symbols over many glyph numbers: column 3 gives 128 + 4 + 3 = 135
                // and column 129 gives 128 + 172 + 1 = 301.
                glyph = static_cast<Int>(128 + 4 * ((c / 3) % 84) + c % 4);
            } else if ((r == 40 || r == 42) && c >= 30 && c < 30 + static_cast<int>(text.size())) {
                glyph = static_cast<unsigned char>(text[static_cast<std::size_t>(c - 30)]);
            }
            s.drawingStore.set(r, c, 0, glyph);
        }
    }
}

TEST(OverviewGolden, ALargeDrawingFilledToItsLastColumn) {
    TestContext t;
    EditorState& s = t.ctx.state;
    const auto file = shippedLowerGlyphFile('E');
    ASSERT_GT(file.size(), 7u);
    s.glyphTable.rewriteHalf(0, [&](std::span<std::uint8_t> half) {
        // Skips the first seven bytes of the file. The size check above keeps the subtraction from
        // wrapping round, and the minimum keeps the copy inside the half.
        const std::size_t length = std::min<std::size_t>(file.size() - 7, half.size());
        std::memcpy(half.data(), file.data() + 7, length);
    });
    s.drawingColumns = 130;
    fillShowcaseDrawing(s);
    // No second Ctrl-Z follows, so the run ends with the overview still on the screen for the
    // comparison.
    t.keyboard.press(ctrlKey('Z'), shift::ctrl);
    t.run(drawEditorScreen);
    expectScreenMatchesGolden(t.ctx.screen, "area-overview-large");
}

} // namespace
} // namespace varnok::test

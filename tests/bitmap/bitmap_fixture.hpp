#pragma once
// The bit-mapped mode's main state as a tool finds it: a blank window drawn from the drawing,
// the user's half of the glyph table free, the box on a cell with its image captured and the
// cross-hair drawn, an optional corner mark.

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "editor/editor_fixture.hpp"
#include "machine/screen_test_helpers.hpp"
#include "view/editor_screen.hpp"

namespace varnok::test {

struct BitmapScene {
    TestContext t;
    EditorState& s = t.ctx.state;
    Screen& screen = t.ctx.screen;
    FakeKeyboard& keys = t.keyboard;

    BitmapScene() {
        t.fillSyntheticGlyphs();
        for (int g = glyphsPerHalf; g < glyphCount; ++g) {
            clearGlyph(g);
        }
        drawWindow(t.ctx);
    }

    void clearGlyph(int glyph) {
        for (int w = 0; w < 8; ++w) {
            s.glyphTable.setWord(glyph, w, 0);
        }
    }
    // The box on window cell (c, r), as the main state leaves it after a key.
    void boxOn(int column, int row) {
        s.bitmap.pixelCursorX = static_cast<Int>(8 * column);
        s.bitmap.pixelCursorY = static_cast<Int>(8 * row);
        s.cursorColumn = static_cast<Int>(column);
        s.cursorRow = static_cast<Int>(row);
        captureCursorCell(t.ctx);
        drawPixelCursor(t.ctx);
    }
    // The key wait takes the cross-hair off and gives the cell back before enlarge and zoom.
    void giveCellBack() {
        erasePixelCursor(t.ctx);
        putImage(screen, s.bitmap.pixelCursorX, s.bitmap.pixelCursorY, s.bitmap.cursorCellImage,
                 PutAction::orPixels);
    }
    // Runs a tool's steps until it hands back to one of the mode's entry points, and names it.
    Step runTool(Step tool) {
        Next next{tool};
        while (next.step != bitmapModeStart && next.step != bitmapModeRedisplay &&
               next.step != bitmapModeKeyWait) {
            next = next.step(t.ctx);
        }
        return next.step;
    }
    // The corner mark as Ctrl-M sets it: the mark glyph in the drawing and on the screen.
    void markAt(int column, int row) {
        s.mark.column = static_cast<Int>(column);
        s.mark.row = static_cast<Int>(row);
        s.mark.windowLeft = s.windowLeft;
        s.mark.windowTop = s.windowTop;
        set(column, row, 129);
        drawCell(t.ctx, column, row, 129);
    }
    // Pixels on the screen only, as the tools draw them.
    void paint(int column, int row, Int glyph) { drawCell(t.ctx, column, row, glyph); }
    bool glyphEquals(int glyph, int other) const {
        for (int w = 0; w < 8; ++w) {
            if (s.glyphTable.word(glyph, w) != s.glyphTable.word(other, w)) {
                return false;
            }
        }
        return true;
    }
    bool glyphFree(int glyph) const {
        for (int w = 0; w < 8; ++w) {
            if (s.glyphTable.word(glyph, w) != 0) {
                return false;
            }
        }
        return true;
    }
    int usedUserGlyphs() const {
        int used = 0;
        for (int g = glyphsPerHalf; g < glyphCount; ++g) {
            used += glyphFree(g) ? 0 : 1;
        }
        return used;
    }
    Int cell(int column, int row) const { return windowCell(s, column, row); }
    void set(int column, int row, Int glyph) { setWindowCell(s, column, row, glyph); }
    // Screen cell (column, row) shows the glyph (0 and 32 as the blank cell).
    bool shows(int column, int row, int glyph) const {
        return imageAtShows(screen, s.glyphTable, 8 * column, 8 * row, glyph);
    }
    bool labelShows(const std::string& label) const {
        for (int i = 0; i < 4; ++i) {
            if (!shows(36 + i, 24,
                       static_cast<unsigned char>(label[static_cast<std::size_t>(i)]))) {
                return false;
            }
        }
        return true;
    }
};

struct BitmapTest : ::testing::Test, BitmapScene {};

} // namespace varnok::test

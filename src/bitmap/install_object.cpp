#include <algorithm>

#include "bitmap/area_tools.hpp"
#include "bitmap/bitmap_mode.hpp"
#include "bitmap/pixel_cursor.hpp"
#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr Int installMarker = 4095;
constexpr Int blankGlyph = 32;
constexpr int firstUserGlyph = glyphsPerHalf;

std::uint16_t imageRow(const ImageBuffer& image, int row) {
    return static_cast<std::uint16_t>(image[static_cast<std::size_t>(2 + row)]);
}

bool blankImage(const ImageBuffer& image) {
    for (int w = 0; w < 8; ++w) {
        if (imageRow(image, w) != 0) {
            return false;
        }
    }
    return true;
}

bool glyphHolds(const GlyphTable& table, int glyph, const ImageBuffer& image) {
    for (int w = 0; w < 8; ++w) {
        if (table.word(glyph, w) != imageRow(image, w)) {
            return false;
        }
    }
    return true;
}

bool glyphFree(const GlyphTable& table, int glyph) {
    for (int w = 0; w < 8; ++w) {
        if (table.word(glyph, w) != 0) {
            return false;
        }
    }
    return true;
}

// The glyph file holds the upper half without its last byte, pixels 4 to 7 of row 7 of the last
// glyph: an image that sets them would not come back from the file, so it never goes there.
bool fitsGlyphFile(int glyph, const ImageBuffer& image) {
    return glyph != glyphCount - 1 || (imageRow(image, 7) & 0xFF00) == 0;
}

// The first user glyph that is free or already holds the image; none left is error 9, the
// number one past the table.
int glyphFor(const GlyphTable& table, const ImageBuffer& image) {
    for (int n = firstUserGlyph; n < glyphCount; ++n) {
        if (glyphHolds(table, n, image) || (glyphFree(table, n) && fitsGlyphFile(n, image))) {
            return n;
        }
    }
    fail(err::subscriptOutOfRange);
}

// Installs window cell (c, r) as a glyph of its own, or one equal to it; a blank cell keeps
// what the drawing had.
void installCell(Context& ctx, int c, int r) {
    EditorState& s = ctx.state;
    getImage(ctx.screen, 8 * c, 8 * r, 8 * c + 7, 8 * r + 7, s.bitmap.installImage);
    if (blankImage(s.bitmap.installImage)) {
        return;
    }
    const int n = glyphFor(s.glyphTable, s.bitmap.installImage);
    const bool wasFree = glyphFree(s.glyphTable, n);
    s.bitmap.highestInstalledGlyph = std::max(s.bitmap.highestInstalledGlyph, static_cast<Int>(n));
    setWindowCell(s, c, r, static_cast<Int>(n));
    if (wasFree) {
        for (int w = 0; w < 8; ++w) {
            s.glyphTable.setWord(n, w, imageRow(s.bitmap.installImage, w));
        }
    }
}
} // namespace

// The area runs from the mark to the cell under the box; neither corner moves during the install.
// The corners are captured while they show the install marker. A search past the last glyph fails
// with error 9: the mode's handler resumes at the key wait, cells done keep their numbers.
Next installObject(Context& ctx) {
    EditorState& s = ctx.state;
    const int lastColumn = s.cursorColumn;
    const int lastRow = s.cursorRow;
    drawCell(ctx, lastColumn, lastRow, installMarker);
    drawCell(ctx, s.mark.column, s.mark.row, installMarker);
    // A mark on the window's first row or column stays in the drawing.
    if (s.mark.row != 1 && s.mark.column != 1) {
        setWindowCell(s, s.mark.column, s.mark.row, blankGlyph);
        drawCell(ctx, s.mark.column, s.mark.row, blankGlyph);
    }
    // The edge marks lie in window row 1 and column 1: off before the capture, so they never
    // become part of a glyph.
    eraseEdgeMarks(ctx);
    for (int r = s.mark.row; r <= lastRow; ++r) {
        for (int c = s.mark.column; c <= lastColumn; ++c) {
            installCell(ctx, c, r);
            moveTextCursor(ctx.screen, 25, 37);
            printNumberField(ctx.screen, s.bitmap.highestInstalledGlyph);
        }
    }
    drawModeLabel(ctx, "10ex");
    cursorPixelOff(ctx);
    drawPixelCursor(ctx);
    return Next{bitmapModeKeyWait};
}

} // namespace varnok

#include <string>

#include "core/continuations.hpp"
#include "editor/area_cells.hpp"
#include "editor/area_operations.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr int promptRow = 22;
constexpr int promptColumn = 10;
constexpr int digitColumn = 26; // the "-" of the prompt
constexpr int progressTextRow = 25;
constexpr int progressTextColumn = 37;
constexpr Int lastDrawingRow = drawingRows - 1;

// The four variants of palette group 3, entries 0, 2 and 20.
bool isPadGlyph(Int glyph) {
    return (glyph >= 380 && glyph <= 383) || (glyph >= 388 && glyph <= 391) ||
           (glyph >= 460 && glyph <= 463);
}

// Waits for Enter (true) or Esc (false); the digits 1 to 6 choose the target on the way, any
// other key is ignored.
bool askTargetDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    for (;;) {
        const Key pressed = waitKey(ctx);
        const std::string& key = pressed.text;
        if (key.size() != 1) {
            continue;
        }
        const char code = key[0];
        if (isKey(key, key::enter)) {
            return true;
        }
        if (isKey(key, key::escape)) {
            return false;
        }
        if (code >= '1' && code <= '6') {
            s.padTargetDrawing = static_cast<Int>(code - '1');
            s.glyphText = key;
            drawGlyphText(ctx, digitColumn, promptRow, s.glyphText);
        }
    }
}

// Row by row, with the row number as a progress count over the right end of the status line.
void copyPads(Context& ctx) {
    EditorState& s = ctx.state;
    for (Int r = 1; r <= lastDrawingRow; r = add16(r, 1)) {
        for (Int c = 1; c <= s.drawingColumns; c = add16(c, 1)) {
            const Int glyph = s.drawingStore.cell(r, c, s.currentDrawing);
            if (isPadGlyph(glyph)) {
                s.drawingStore.cell(r, c, s.padTargetDrawing) = glyph;
            }
        }
        moveTextCursor(ctx.screen, progressTextRow, progressTextColumn);
        printNumberField(ctx.screen, r);
    }
}
} // namespace

// The window is not redrawn: the current drawing changes only when it is the target, and then
// its pads are copied onto themselves.
Next transferPads(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    drawMessageBox(ctx);
    s.glyphText = "xfer pds to dwg#- ";
    drawGlyphText(ctx, promptColumn, promptRow, s.glyphText);
    if (askTargetDrawing(ctx)) {
        copyPads(ctx);
        restoreSavedCursor(s);
    }
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

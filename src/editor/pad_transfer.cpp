#include "editor/pad_transfer.hpp"

#include <string>

#include "core/continuations.hpp"
#include "editor/area_cells.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr int progressTextRow = 25;
constexpr int progressTextColumn = 37;
constexpr Int lastDrawingRow = drawingRows - 1;

// The four variants of palette group 3, entries 0, 2 and 20.
bool isPadGlyph(Int glyph) {
    return (glyph >= 380 && glyph <= 383) || (glyph >= 388 && glyph <= 391) ||
           (glyph >= 460 && glyph <= 463);
}

// The digit typed last is the target, also when Esc then ends the dialogue.
void setTargetDrawing(EditorState& state, std::string_view answer) {
    if (!answer.empty()) {
        state.padTargetDrawing = static_cast<Int>(answer[0] - '1');
    }
}

// Enter (with or without a digit) transfers; any key but the digits 1 to 6, Enter and Esc is
// ignored. The digit stands on the "-" of the prompt.
constexpr Question targetQuestion{.prompt = "xfer pds to dwg#- ",
                                  .answerColumn = 26,
                                  .answers = "123456",
                                  .backspaceClears = false,
                                  .enterNeedsAnswer = false,
                                  .afterKey = setTargetDrawing,
                                  .mode = InputMode::padTarget};

// Row by row, with the row number as a progress count over the right end of the status line.
void copyPads(Context& ctx) {
    EditorState& s = ctx.state;
    for (Int r = 1; r <= lastDrawingRow; r = add16(r, 1)) {
        for (Int c = 1; c <= s.drawingColumns; c = add16(c, 1)) {
            const Int glyph = s.drawingStore.cell(r, c, s.currentDrawing);
            if (isPadGlyph(glyph)) {
                s.drawingStore.set(r, c, s.padTargetDrawing, glyph);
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
    std::string target;
    if (ask(ctx, targetQuestion, target)) {
        copyPads(ctx);
        restoreSavedCursor(s);
    }
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

#include "bitmap/glyph_erase.hpp"

#include <string>

#include "core/continuations.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
// The last of Y, y, N, n typed is the answer; Backspace blanks it, Esc cancels.
constexpr Question eraseQuestion{.prompt = "erase character(y/n) ",
                                 .promptColumn = 9,
                                 .answerColumn = 29,
                                 .answers = "YyNn",
                                 .mode = InputMode::eraseQuestion};

// The number in the four cells at the end of the menu line. A cell loaded from a file can hold a
// number too wide for them: it is cut there, since a print past the last cell would scroll the
// whole screen.
void showGlyphNumber(Context& ctx, Int glyph) {
    moveTextCursor(ctx.screen, 25, 37);
    if (glyph >= -999 && glyph <= 9999) {
        printNumberField(ctx.screen, glyph);
        return;
    }
    printText(ctx.screen, ("%" + std::to_string(glyph)).substr(0, 4), false);
}

// Only the user's half can be freed; cells naming no glyph of the table are left as they are.
void eraseGlyph(Context& ctx, Int glyph) {
    EditorState& s = ctx.state;
    if (glyph < glyphsPerHalf || !namesGlyph(glyph)) {
        return;
    }
    restoreSavedCursor(s);
    drawGlyphText(ctx, s.cursorColumn, s.cursorRow, " ");
    setCursorCell(s, 0);
    for (int w = 0; w < 8; ++w) {
        s.glyphTable.setWord(glyph, w, 0);
    }
}
} // namespace

Next eraseGlyphDefinition(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    const Int glyph = cursorCell(s);
    showGlyphNumber(ctx, glyph);
    drawMessageBox(ctx);
    std::string answer;
    if (ask(ctx, eraseQuestion, answer) && (answer == "Y" || answer == "y")) {
        eraseGlyph(ctx, glyph);
    }
    drawModeLabel(ctx, "10ex");
    restoreSavedCursor(s);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

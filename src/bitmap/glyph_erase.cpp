#include "bitmap/glyph_erase.hpp"

#include "core/continuations.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr int promptColumn = 9;
constexpr int promptRow = 22;
constexpr int answerColumn = 29;

enum class Answer { pending, erase, cancel };

// One key of the question: the last of Y, y, N, n typed is the answer, Backspace blanks it.
Answer answerKey(Context& ctx, const Key& key) {
    EditorState& s = ctx.state;
    if (key.is(key::backspace)) {
        s.glyphText = " ";
        drawGlyphText(ctx, answerColumn, promptRow, s.glyphText);
    } else if (key.is(key::enter)) {
        if (s.glyphText == "Y" || s.glyphText == "y") {
            return Answer::erase;
        }
        if (s.glyphText == "N" || s.glyphText == "n") {
            return Answer::cancel;
        }
    } else if (key.is(key::escape)) {
        return Answer::cancel;
    } else if (key.text == "Y" || key.text == "y" || key.text == "N" || key.text == "n") {
        s.glyphText = key.text;
        drawGlyphText(ctx, answerColumn, promptRow, s.glyphText);
    }
    return Answer::pending;
}

// Only the user's half can be freed; cells naming no glyph of the table are left as they are.
void eraseGlyph(Context& ctx, Int glyph) {
    EditorState& s = ctx.state;
    if (glyph < glyphsPerHalf || !namesGlyph(glyph)) {
        return;
    }
    restoreSavedCursor(s);
    drawGlyphText(ctx, s.cursorColumn, s.cursorRow, " ");
    cursorCell(s) = 0;
    for (int w = 0; w < 8; ++w) {
        s.glyphTable.word(glyph, w) = 0;
    }
}
} // namespace

Next eraseGlyphDefinition(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    const Int glyph = cursorCell(s);
    moveTextCursor(ctx.screen, 25, 37);
    printNumberField(ctx.screen, glyph);
    drawMessageBox(ctx);
    drawGlyphText(ctx, promptColumn, promptRow, "erase character(y/n) ");
    s.glyphText.clear();
    Answer answer = Answer::pending;
    while (answer == Answer::pending) {
        answer = answerKey(ctx, waitKey(ctx));
    }
    if (answer == Answer::erase) {
        eraseGlyph(ctx, glyph);
    }
    drawGlyphText(ctx, 36, 24, "10ex");
    restoreSavedCursor(s);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

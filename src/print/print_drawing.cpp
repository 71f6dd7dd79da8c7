#include "print/print_drawing.hpp"

#include <string>
#include <string_view>

#include "print/print_finish.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr int promptRow = 22;
constexpr int promptColumn = 9;

struct Question {
    std::string_view prompt;
    int answerColumn;
    std::string_view answers; // the keys that count as an answer
};

constexpr Question modeQuestion{"fast/corrected(f/c)-", 29, "fFcC"};
constexpr Question strikesQuestion{"   # of strikes-     ", 25, "12345678"};
constexpr Question outputQuestion{"   pos/neg (p/n)-    ", 26, "PpNn"};

void drawInBox(Context& ctx, int column, std::string_view text) {
    ctx.state.glyphText = std::string(text);
    drawGlyphText(ctx, column, promptRow, ctx.state.glyphText);
}

using AfterKey = void (*)(EditorState&, char answer);

// Asks until Enter comes with an answer and returns it; returns 0 when Esc ends the dialogue.
// afterKey, if given, sees the answer after every other key, Enter included.
char ask(Context& ctx, const Question& question, AfterKey afterKey = nullptr) {
    drawInBox(ctx, promptColumn, question.prompt);
    char answer = 0;
    for (;;) {
        const Key pressed = waitKey(ctx);
        const std::string& key = pressed.text;
        if (isKey(key, key::escape)) {
            return 0;
        }
        if (isKey(key, key::backspace)) {
            answer = 0;
            drawInBox(ctx, question.answerColumn, " ");
        } else if (key.size() == 1 && question.answers.find(key[0]) != std::string_view::npos) {
            answer = key[0];
            drawInBox(ctx, question.answerColumn, key);
        }
        if (afterKey != nullptr) {
            afterKey(ctx.state, answer);
        }
        if (isKey(key, key::enter) && answer != 0) {
            return answer;
        }
    }
}

void setNegativePrint(EditorState& state, char answer) {
    state.negativePrint = answer == 'N' || answer == 'n' ? Int{1} : Int{0};
}
} // namespace

Next printDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow); // takes the blinking cursor away
    drawMessageBox(ctx);

    const char mode = ask(ctx, modeQuestion);
    if (mode == 0) {
        return endPrinting(ctx);
    }
    if (mode == 'f' || mode == 'F') {
        return Next{fastPrinting};
    }
    const char strikes = ask(ctx, strikesQuestion);
    if (strikes == 0) {
        return endPrinting(ctx);
    }
    s.strikeCount = static_cast<Int>(strikes - '0');
    if (ask(ctx, outputQuestion, setNegativePrint) == 0) {
        return endPrinting(ctx);
    }
    return Next{correctedPrinting};
}

} // namespace varnok

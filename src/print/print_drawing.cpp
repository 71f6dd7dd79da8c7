/*
 * Runs the dialogue that chooses how the current drawing is printed and returns the step that
 * prints it. The questions go in turn through askKey; the strike count and the output land in
 * state.print, where corrected printing reads them, and Esc at any question leads to endPrinting
 * instead.
 */
#include "print/print_drawing.hpp"

#include <string>
#include <string_view>

#include "print/print_finish.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
// The output follows the answer shown at every key, also when Esc then ends the dialogue.
void setNegativePrint(EditorState& state, std::string_view answer) {
    state.print.negativePrint = answer == "N" || answer == "n" ? Int{1} : Int{0};
}

constexpr Question modeQuestion{.prompt = "fast/corrected(f/c)-",
                                .promptColumn = 9,
                                .answerColumn = 29,
                                .answers = "fFcC",
                                .mode = InputMode::printMode};
constexpr Question strikesQuestion{.prompt = "   # of strikes-     ",
                                   .promptColumn = 9,
                                   .answerColumn = 25,
                                   .answers = "12345678",
                                   .mode = InputMode::printStrikes};
constexpr Question outputQuestion{.prompt = "   pos/neg (p/n)-    ",
                                  .promptColumn = 9,
                                  .answerColumn = 26,
                                  .answers = "PpNn",
                                  .afterKey = setNegativePrint,
                                  .mode = InputMode::printOutput};

// The answer key, or 0 when Esc ends the dialogue.
char askKey(Context& ctx, const Question& question) {
    std::string answer;
    return ask(ctx, question, answer) ? answer[0] : '\0';
}
} // namespace

Next printDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    // Saved before the first question, because each way out through endPrinting restores this
    // position.
    saveCursor(s);
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow); // takes the blinking cursor away
    drawMessageBox(ctx);

    const char mode = askKey(ctx, modeQuestion);
    if (mode == 0) {
        return endPrinting(ctx);
    }
    // Fast printing asks nothing more and leaves the strike count and output as they were.
    if (mode == 'f' || mode == 'F') {
        return Next{fastPrinting};
    }
    const char strikes = askKey(ctx, strikesQuestion);
    if (strikes == 0) {
        return endPrinting(ctx);
    }
    // The listed answers are the digits 1 to 8, so '3' - '0' gives 3 strikes. The count is stored
    // before the last question and stays changed even if Esc follows there.
    s.print.strikeCount = static_cast<Int>(strikes - '0');
    // Only Esc matters in this result; the output itself is stored by setNegativePrint while the
    // question runs.
    if (askKey(ctx, outputQuestion) == 0) {
        return endPrinting(ctx);
    }
    return Next{correctedPrinting};
}

} // namespace varnok

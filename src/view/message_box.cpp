#include "view/message_box.hpp"

#include <iostream>
#include <string>

#include "view/editor_screen.hpp"

namespace varnok {

namespace {
constexpr int boxLeft = 8;
constexpr int boxRight = 30;
constexpr int boxTop = 21;
constexpr int boxBottom = 23;
constexpr std::size_t boxInterior = 21;
constexpr int messagePrints = 100;
constexpr int messageTextRow = 23;
constexpr int messageTextColumn = 10;
constexpr int lastScreenColumn = 39;

std::string boxLine(char left, char inside, char right) {
    return std::string(1, left) + std::string(boxInterior, inside) + std::string(1, right);
}

void drawAnswer(Context& ctx, const Question& question, std::string_view text) {
    drawTextLine(ctx, question.answerColumn, boxPromptRow, text);
}

void clearAnswer(Context& ctx, const Question& question, std::string& answer) {
    answer.clear();
    drawAnswer(ctx, question, std::string(question.textLength, ' '));
}

// Typed text: every key but Enter and Esc is added while there is room, and the text is shown
// again after every key.
void typeKey(Context& ctx, const Question& question, const Key& key, std::string& answer) {
    if (question.backspaceClears && key.is(key::backspace)) {
        clearAnswer(ctx, question, answer);
        return;
    }
    if (answer.size() < question.textLength && !key.is(key::enter) && !key.is(key::escape)) {
        answer += key.text;
    }
    drawAnswer(ctx, question, answer);
}

void answerKey(Context& ctx, const Question& question, const Key& key, std::string& answer) {
    if (question.backspaceClears && key.is(key::backspace)) {
        clearAnswer(ctx, question, answer);
    } else if (key.text.size() == 1 && question.answers.find(key.text[0]) != std::string::npos) {
        answer = key.text;
        drawAnswer(ctx, question, answer);
    }
}
} // namespace

bool ask(Context& ctx, const Question& question, std::string& answer) {
    drawTextLine(ctx, question.promptColumn, boxPromptRow, std::string(question.prompt) + answer);
    for (;;) {
        const Key key = waitKey(ctx, question.mode);
        const bool escape = question.escapeEnds && key.is(key::escape);
        if (question.answers.empty()) {
            typeKey(ctx, question, key, answer);
        } else if (!escape) {
            answerKey(ctx, question, key, answer);
        }
        if (escape) {
            return false;
        }
        if (question.afterKey != nullptr) {
            question.afterKey(ctx.state, answer);
        }
        if (key.is(key::enter) && (!answer.empty() || !question.enterNeedsAnswer)) {
            return true;
        }
    }
}

void drawTextLine(Context& ctx, int column, int row, std::string_view text) {
    const auto room = static_cast<std::size_t>(lastScreenColumn - column + 1);
    ctx.state.glyphText = std::string(text.substr(0, room));
    drawGlyphText(ctx, column, row, ctx.state.glyphText);
}

std::string_view failureMessage(int errorNumber) {
    switch (errorNumber) {
    case err::diskNotReady:
        return "   disk not ready    ";
    case err::diskFull:
        return "     disk full       ";
    case err::fileNotFound:
        return "   file not found    ";
    default:
        return "    unknown error    ";
    }
}

// The box's lines go through glyphs 1 to 6; cursorColumn and cursorRow are left where the last
// line was drawn, as the dialogues that record the cursor before the box expect.
void drawMessageBox(Context& ctx) {
    EditorState& s = ctx.state;
    const std::string lines[] = {boxLine(1, 2, 3), boxLine(4, ' ', 4), boxLine(6, 2, 5)};
    for (int row = boxTop; row <= boxBottom; ++row) {
        s.cursorColumn = boxLeft;
        s.cursorRow = static_cast<Int>(row);
        s.glyphText = lines[row - boxTop];
        drawGlyphText(ctx, s.cursorColumn, s.cursorRow, s.glyphText);
    }
}

// The message stands for as long as its repeated printing takes, and the host's pause on a
// display too fast for that to be seen.
void showErrorMessage(Context& ctx) {
    reportFailureDetail(ctx);
    const std::string_view message = failureMessage(ctx.state.failureTrap.lastErrorNumber);
    for (int i = 0; i < messagePrints; ++i) {
        moveTextCursor(ctx.screen, messageTextRow, messageTextColumn);
        printText(ctx.screen, message, true);
    }
    ctx.host.messagePause();
    restoreMessageArea(ctx);
}

// The box has room for four texts only; what the failure concerns goes beside it.
void reportFailureDetail(Context& ctx) {
    const std::string& detail = ctx.state.failureTrap.detail;
    if (!detail.empty()) {
        std::cerr << "varnok: " << detail << "\n";
        ctx.host.showNotice(detail);
    }
}

void restoreMessageArea(Context& ctx) {
    EditorState& s = ctx.state;
    for (int column = boxLeft; column <= boxRight; ++column) {
        for (int row = boxTop; row <= boxBottom; ++row) {
            drawWindowCell(ctx, column, row);
        }
    }
    s.keyText = Key{};
    restoreSavedCursor(s);
}

} // namespace varnok

#include "view/message_box.hpp"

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

std::string boxLine(char left, char inside, char right) {
    return std::string(1, left) + std::string(boxInterior, inside) + std::string(1, right);
}
} // namespace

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
    const std::string_view message = failureMessage(ctx.state.lastErrorNumber);
    for (int i = 0; i < messagePrints; ++i) {
        moveTextCursor(ctx.screen, messageTextRow, messageTextColumn);
        printText(ctx.screen, message, true);
    }
    ctx.host.messagePause();
    restoreMessageArea(ctx);
}

void restoreMessageArea(Context& ctx) {
    EditorState& s = ctx.state;
    for (int column = boxLeft; column <= boxRight; ++column) {
        for (int row = boxTop; row <= boxBottom; ++row) {
            drawWindowCell(ctx, column, row);
        }
    }
    s.keyText.clear();
    restoreSavedCursor(s);
}

} // namespace varnok

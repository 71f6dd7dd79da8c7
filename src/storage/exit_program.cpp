#include "storage/exit_program.hpp"

#include <string>

#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr int promptRow = 22;
constexpr int promptColumn = 10;
// The upper half without its last byte: a memory image holds at most 65,535 bytes.
constexpr std::size_t upperFileBytes = 65535;

struct Question {
    std::string_view prompt;
    int answerColumn;
};

constexpr Question exitQuestion{" exit now (y/n)", 26};
// The blank at the end covers the first answer.
constexpr Question saveQuestion{"save chars (y/n) ", 27};

void drawInBox(Context& ctx, int column, std::string_view text) {
    ctx.state.glyphText = std::string(text);
    drawGlyphText(ctx, column, promptRow, ctx.state.glyphText);
}

bool isAnswer(const std::string& key) {
    return key == "Y" || key == "y" || key == "N" || key == "n";
}

// Waits for Enter after a y or n; every other key, Esc included, is ignored. True for yes.
bool askYesNo(Context& ctx, const Question& question) {
    drawInBox(ctx, promptColumn, question.prompt);
    char answer = 0;
    for (;;) {
        const Key pressed = waitKey(ctx);
        const std::string& key = pressed.text;
        if (isAnswer(key)) {
            answer = key[0];
            drawInBox(ctx, question.answerColumn, key);
        } else if (isKey(key, key::enter) && answer != 0) {
            return answer == 'Y' || answer == 'y';
        }
    }
}

// The program keeps running: the user may change the disk and press F10 again.
Next exitSaveFailed(Context& ctx) {
    showErrorMessage(ctx);
    return resumeAt(topOfEditLoop);
}
} // namespace

Next exitProgram(Context& ctx) {
    EditorState& s = ctx.state;
    saveCursor(s);
    drawMessageBox(ctx);
    if (!askYesNo(ctx, exitQuestion)) {
        restoreMessageArea(ctx);
        return Next{topOfEditLoop};
    }
    if (askYesNo(ctx, saveQuestion)) {
        armFailureHandler(ctx, exitSaveFailed);
        ctx.disks.saveMemoryImage(s.driveLetter + ":VNK-CHRU.DA" + s.glyphSetLetter,
                                  s.glyphTable.halfBytesOf(1).first(upperFileBytes), 0);
    }
    ctx.disks.closeAllFiles();
    return endProgram(ctx, 0);
}

} // namespace varnok

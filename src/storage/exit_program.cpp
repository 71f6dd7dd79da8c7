#include "storage/exit_program.hpp"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "storage/session_recovery.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
// The upper half without its last byte: a memory image holds at most 65,535 bytes.
constexpr std::size_t upperFileBytes = 65535;

// Only y or n and then Enter leave these questions: Esc and Backspace are ignored.
constexpr Question exitQuestion{.prompt = " exit now (y/n)",
                                .answerColumn = 26,
                                .answers = "YyNn",
                                .escapeEnds = false,
                                .backspaceClears = false,
                                .mode = InputMode::exitQuestion};
// The blank at the end covers the first answer.
constexpr Question saveQuestion{.prompt = "save chars (y/n) ",
                                .answerColumn = 27,
                                .answers = "YyNn",
                                .escapeEnds = false,
                                .backspaceClears = false,
                                .mode = InputMode::saveGlyphsQuestion};

// True for yes.
bool askYesNo(Context& ctx, const Question& question) {
    std::string answer;
    ask(ctx, question, answer);
    return answer == "Y" || answer == "y";
}

// A file that did not load at the start may hold the user's glyphs: it keeps a name of its own
// before the save replaces it.
std::optional<std::filesystem::path> keepDamagedFile(Context& ctx, const std::string& fileName) {
    if (!ctx.state.upperGlyphFileDamaged) {
        return std::nullopt;
    }
    return ctx.disks.keepAside(fileName, ".damaged");
}

// The program keeps running: the user may change the disk and press F10 again.
Next exitSaveFailed(Context& ctx) {
    showErrorMessage(ctx);
    return resumeAt(topOfEditLoop);
}
} // namespace

Next exitProgram(Context& ctx) {
    EditorState& s = ctx.state;
    // A window close asks here too, and a desktop that is logging out may not wait.
    keepSessionNow(ctx, SessionEnd::running);
    saveCursor(s);
    drawMessageBox(ctx);
    if (!askYesNo(ctx, exitQuestion)) {
        restoreMessageArea(ctx);
        return Next{topOfEditLoop};
    }
    if (askYesNo(ctx, saveQuestion)) {
        armFailureHandler(ctx, exitSaveFailed);
        const std::string fileName = s.driveLetter + ":VNK-CHRU.DA" + s.glyphSetLetter;
        const std::optional<std::filesystem::path> kept = keepDamagedFile(ctx, fileName);
        ctx.disks.saveMemoryImage(fileName, s.glyphTable.halfBytesOf(1).first(upperFileBytes), 0);
        if (kept) {
            s.upperGlyphFileDamaged = false;
            const std::string line =
                "the upper glyph file that did not load is kept as " + kept->string();
            std::cerr << "varnok: " << line << "\n";
            ctx.host.showNotice(line);
        }
    }
    ctx.disks.closeAllFiles();
    restoreSavedCursor(s); // the questions moved it; the session keeps the user's
    keepSessionNow(ctx, SessionEnd::exited);
    return endProgram(ctx, 0);
}

} // namespace varnok

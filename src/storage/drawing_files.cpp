#include "storage/drawing_files.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "services/file_names.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"
#include "view/status_line.hpp"

namespace varnok {

namespace {
constexpr int savingColumn = 12;
constexpr int cornerRow = 20;
constexpr int cornerColumn = 34;
constexpr std::size_t nameLimit = 3;
constexpr int titleBlockRow = 77;
constexpr int lastWindowTop = 80 - windowRows;
constexpr std::string_view savePrompt = "save dwg. named-";
constexpr std::string_view loadPrompt = "load file named-";

// The name is typed after the prompt, up to three keys; Backspace empties it, Enter takes it
// as it stands, even empty.
constexpr Question nameQuestion{
    .answerColumn = 26, .textLength = nameLimit, .enterNeedsAnswer = false};

std::string& currentName(EditorState& s) {
    return element(s.drawingNames, s.currentDrawing);
}

bool windowAtBottomRight(const EditorState& s) {
    return s.windowTop == lastWindowTop && s.windowLeft == s.drawingColumns - windowColumns;
}

// There the title block shows at window row 20, columns 34 to 36.
void drawNameAtCorner(Context& ctx) {
    if (windowAtBottomRight(ctx.state)) {
        drawTextLine(ctx, cornerColumn, cornerRow, currentName(ctx.state));
    }
}

// Bytes compared as unsigned values from the first; a prefix is the smaller.
bool greaterThanExclamation(std::string_view name) {
    constexpr std::string_view exclamation = "!";
    return std::lexicographical_compare(
        exclamation.begin(), exclamation.end(), name.begin(), name.end(), [](char a, char b) {
            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
        });
}

// The block's position in the store, as the old memory address of the data.
std::uint16_t offsetWordOf(Int drawing) {
    return static_cast<std::uint16_t>((drawingWords * 2 * static_cast<long>(drawing)) % 65536);
}

Next finishSave(Context& ctx) {
    EditorState& s = ctx.state;
    restoreSavedCursor(s);
    ctx.disks.closeFile(textFileNumber);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

// Also after Esc and after a failure: the name goes to the status line and the title block.
Next finishLoad(Context& ctx) {
    EditorState& s = ctx.state;
    drawStatusName(ctx);
    writeTitleBlock(ctx);
    drawNameAtCorner(ctx);
    restoreSavedCursor(s);
    ctx.disks.closeFile(textFileNumber);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

std::string drawingNumber(const EditorState& s) {
    return std::to_string(s.currentDrawing + 1);
}

// The file as lookups see it ("A:VNK-ART.AMP" for a name typed "amp"), for the user.
std::string shownFileName(const EditorState& s) {
    const std::string typed = drawingFileName(s, element(s.drawingNames, s.currentDrawing));
    try {
        const FileName name = parseFileName(typed, DiskAccess::read);
        return std::string(1, static_cast<char>('A' + name.drive)) + ":" + name.stored();
    } catch (const Failure&) {
        return typed;
    }
}

Next saveFailed(Context& ctx) {
    showErrorMessage(ctx);
    return resumeAt(finishSave);
}

Next loadFailed(Context& ctx) {
    showErrorMessage(ctx);
    return resumeAt(finishLoad);
}
} // namespace

std::string drawingFileName(const EditorState& state, std::string_view name) {
    return state.driveLetter + ":VNK-ART." + std::string(name);
}

NameEntryOutcome enterDrawingName(Context& ctx, std::string_view prompt, InputMode mode) {
    EditorState& s = ctx.state;
    saveCursor(s);
    drawWindowCell(ctx, s.cursorColumn, s.cursorRow); // takes the blinking cursor away
    std::string& name = currentName(s);
    if (name == noNameYet) {
        name.clear();
    }
    drawMessageBox(ctx);
    Question question = nameQuestion;
    question.prompt = prompt;
    question.mode = mode;
    // The name in the state is edited as it is typed: Esc keeps what was typed.
    return ask(ctx, question, name) ? NameEntryOutcome::enter : NameEntryOutcome::escape;
}

void writeTitleBlock(Context& ctx) {
    EditorState& s = ctx.state;
    const std::string& name = currentName(s);
    if (!greaterThanExclamation(name)) {
        return;
    }
    const std::size_t count = std::min(name.size(), nameLimit);
    for (std::size_t i = 1; i <= count; ++i) {
        const auto column =
            static_cast<long long>(s.drawingColumns) - 4 + static_cast<long long>(i);
        s.drawingStore.set(titleBlockRow, column, s.currentDrawing,
                           static_cast<Int>(static_cast<unsigned char>(name[i - 1])));
    }
}

Next saveDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    if (enterDrawingName(ctx, savePrompt, InputMode::saveName) == NameEntryOutcome::escape) {
        return finishSave(ctx);
    }
    drawMessageBox(ctx);
    drawTextLine(ctx, savingColumn, boxPromptRow, "saving dwg.-" + currentName(s));
    armFailureHandler(ctx, saveFailed);
    ctx.disks.saveMemoryImage(
        drawingFileName(s, currentName(s)),
        s.drawingStore.blockBytes(s.currentDrawing).first(drawingFileBytesFor(s.drawingColumns)),
        offsetWordOf(s.currentDrawing));
    writeTitleBlock(ctx);
    ctx.unsaved.clear(s.drawingStore, s.currentDrawing);
    drawNameAtCorner(ctx);
    ctx.host.showNotice("saved drawing " + drawingNumber(s) + " as " + shownFileName(s));
    return finishSave(ctx);
}

void readDrawingFile(Context& ctx, Int drawing, std::string_view name) {
    const std::string fileName = drawingFileName(ctx.state, name);
    ctx.state.drawingStore.rewriteBlock(drawing, [&](std::span<std::uint8_t> block) {
        ctx.disks.loadMemoryImage(fileName, block);
    });
}

Next loadDrawing(Context& ctx) {
    EditorState& s = ctx.state;
    if (enterDrawingName(ctx, loadPrompt, InputMode::loadName) == NameEntryOutcome::escape) {
        return finishLoad(ctx);
    }
    armFailureHandler(ctx, loadFailed);
    readDrawingFile(ctx, s.currentDrawing, currentName(s));
    drawWindow(ctx);
    const Next next = finishLoad(ctx); // with the title block, which is part of the load
    ctx.unsaved.clear(s.drawingStore, s.currentDrawing);
    ctx.host.showNotice("loaded " + shownFileName(s) + " into drawing " + drawingNumber(s));
    return next;
}

} // namespace varnok

#include "core/startup_files.hpp"

#include <string>
#include <vector>

#include "core/driver.hpp"
#include "core/startup.hpp"
#include "editor/editor_screen.hpp"
#include "storage/message_box.hpp"

namespace varnok {

namespace {

constexpr int textFileNumber = 1;

// The frame around the place where the message stands, on the title screen.
void drawMessageFrame(Screen& screen) {
    drawBox(screen, 64, 172, 244, 188, 3);
}

} // namespace

void writePrinterCodeFile(Context& ctx) {
    armFailureHandler(ctx, startupHandlerA);
    std::vector<Value> record;
    for (Int code : ctx.state.printerCodes) {
        record.push_back(Value::ofInteger(code));
    }
    ctx.disks.openTextFile(ctx.state.driveLetter + ":VNK-PRN.CDE", FileMode::write);
    ctx.disks.writeRecord(record);
    ctx.disks.closeFile(textFileNumber);
}

void loadGlyphTable(Context& ctx) {
    EditorState& state = ctx.state;
    armFailureHandler(ctx, startupHandlerB);
    ctx.disks.loadMemoryImage(state.driveLetter + ":VNK-CHR.DA" + state.glyphSetLetter,
                              state.glyphTable.halfBytesOf(0));
    armFailureHandler(ctx, startupHandlerC);
    ctx.disks.loadMemoryImage(state.driveLetter + ":VNK-CHRU.DA" + state.glyphSetLetter,
                              state.glyphTable.halfBytesOf(1));
}

Next startupHandlerA(Context& ctx) {
    clearScreen(ctx.screen);
    drawMessageFrame(ctx.screen);
    ctx.disks.closeFile(textFileNumber);
    showErrorMessage(ctx);
    return resumeAt(configurationDialogue);
}

Next startupHandlerB(Context& ctx) {
    drawMessageFrame(ctx.screen);
    showErrorMessage(ctx);
    return resumeAt(configurationDialogue);
}

// Without the upper half the editor still works, so no message; it stays armed in the editor,
// where a failure no later handler catches brings back the editor screen with all state kept.
Next startupHandlerC(Context& ctx) {
    clearScreen(ctx.screen);
    ctx.host.editorStarted();
    return resumeAt(drawEditorScreen);
}

} // namespace varnok

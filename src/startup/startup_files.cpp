#include "startup/startup_files.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "core/driver.hpp"
#include "platform/file_trouble.hpp"
#include "startup/startup.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {

// The frame around the place where the message stands, on the title screen.
void drawMessageFrame(Screen& screen) {
    drawBox(screen, 64, 172, 244, 188, 3);
}

std::string printerCodeFileName(const EditorState& state) {
    return state.driveLetter + ":VNK-PRN.CDE";
}

std::string lowerGlyphFileName(const EditorState& state) {
    return state.driveLetter + ":VNK-CHR.DA" + state.glyphSetLetter;
}

// The box can only say "file not found": say which file, where, and what fixes it.
void reportStartupTrouble(Context& ctx, const std::string& fileName, FileRemedy remedy) {
    const std::string line =
        "start-up: " + explainFileTrouble(ctx.disks.drives(), fileName,
                                          ctx.state.failureTrap.lastErrorNumber, remedy);
    std::cerr << "varnok: " << line << "\n";
    ctx.host.showNotice(line);
    ctx.state.failureTrap.detail.clear(); // told: the message box adds no second line
}

} // namespace

void writePrinterCodeFile(Context& ctx) {
    armFailureHandler(ctx, printerCodeFileFailed);
    std::vector<Value> record;
    for (Int code : ctx.state.printerCodes) {
        record.push_back(Value::ofInteger(code));
    }
    ctx.disks.openTextFile(printerCodeFileName(ctx.state), FileMode::write);
    ctx.disks.writeRecord(record);
    ctx.disks.closeFile(textFileNumber);
}

void loadLowerGlyphHalf(Context& ctx) {
    armFailureHandler(ctx, lowerGlyphFileFailed);
    ctx.disks.loadMemoryImage(lowerGlyphFileName(ctx.state), ctx.state.glyphTable.halfBytesOf(0));
    armFailureHandler(ctx, upperGlyphFileFailed);
}

void loadGlyphTable(Context& ctx) {
    EditorState& state = ctx.state;
    loadLowerGlyphHalf(ctx);
    // A recovered session brought its own upper half, newer than the file's.
    if (!ctx.recovery.progress.recovered) {
        ctx.disks.loadMemoryImage(state.driveLetter + ":VNK-CHRU.DA" + state.glyphSetLetter,
                                  state.glyphTable.halfBytesOf(1));
    }
}

Next printerCodeFileFailed(Context& ctx) {
    clearScreen(ctx.screen);
    drawMessageFrame(ctx.screen);
    ctx.disks.closeFile(textFileNumber);
    reportStartupTrouble(ctx, printerCodeFileName(ctx.state), FileRemedy::writableDrive);
    showErrorMessage(ctx);
    return resumeAt(configurationDialogue);
}

Next lowerGlyphFileFailed(Context& ctx) {
    drawMessageFrame(ctx.screen);
    reportStartupTrouble(ctx, lowerGlyphFileName(ctx.state), FileRemedy::glyphFiles);
    showErrorMessage(ctx);
    return resumeAt(configurationDialogue);
}

// Without the upper half the editor still works, so no message; it stays armed in the editor,
// where a failure no later handler catches brings back the editor screen with all state kept.
Next upperGlyphFileFailed(Context& ctx) {
    clearScreen(ctx.screen);
    ctx.host.editorStarted();
    return resumeAt(drawEditorScreen);
}

} // namespace varnok

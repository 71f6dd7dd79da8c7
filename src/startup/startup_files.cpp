#include "startup/startup_files.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/driver.hpp"
#include "services/failure_notice.hpp"
#include "services/file_names.hpp"
#include "services/file_trouble.hpp"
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
    reportFailureNotice(ctx.host, line);
    ctx.state.failureTrap.detail.clear(); // told: the message box adds no second line
}

// A glyph file as the program writes it holds 65,535 bytes of its half; a glyph is whole when
// the last of its eight rows (stored plane by plane, row 7 last) is there.
constexpr std::size_t wholeGlyphFileBytes = 65535;

std::size_t wholeGlyphs(std::size_t bytes) {
    constexpr std::size_t lastRowStart = 2 * 4096 * 7;
    return bytes < lastRowStart + 2 ? 0 : std::min<std::size_t>((bytes - lastRowStart) / 2, 4096);
}

void tellUser(Context& ctx, const std::string& line) {
    reportNotice(ctx.host, line);
}

// It loads, as a file with a small length word does, but the user should know why glyphs are
// blank.
void reportShortLowerHalf(Context& ctx, std::size_t copied) {
    // The load went well, so the name names a drive with a directory.
    const FileName name = parseFileName(lowerGlyphFileName(ctx.state), DiskAccess::read);
    const auto& directory = ctx.disks.drives().directories[static_cast<std::size_t>(name.drive)];
    const std::string where = directory ? directory->string() : std::string("DIR");
    tellUser(ctx, "start-up: " + name.stored() + " in drive " +
                      static_cast<char>('A' + name.drive) + " holds only " +
                      std::to_string(copied) + " of " + std::to_string(wholeGlyphFileBytes) +
                      " bytes (" + std::to_string(wholeGlyphs(copied)) +
                      " of 4096 glyphs whole); varnok --glyph-files " + where +
                      " writes a good copy");
}

std::string upperGlyphFileName(const EditorState& state) {
    return state.driveLetter + ":VNK-CHRU.DA" + state.glyphSetLetter;
}

// The editor starts with what loaded; the user's glyphs in the file must not be lost at F10.
void reportDamagedUpperHalf(Context& ctx, const Failure& failure) {
    ctx.state.upperGlyphFileDamaged = true;
    tellUser(ctx, "start-up: " + failure.detail() +
                      "; the editor starts without those glyphs, and F10 keeps the old file as " +
                      "VNK-CHRU.DA" + ctx.state.glyphSetLetter +
                      ".damaged before it saves the upper half");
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
    const std::string fileName = lowerGlyphFileName(ctx.state);
    std::size_t copied = 0;
    ctx.state.glyphTable.rewriteHalf(0, [&](std::span<std::uint8_t> half) {
        copied = ctx.disks.loadMemoryImage(fileName, half);
    });
    if (copied < wholeGlyphFileBytes) {
        reportShortLowerHalf(ctx, copied);
    }
    armFailureHandler(ctx, upperGlyphFileFailed);
}

void loadGlyphTable(Context& ctx) {
    EditorState& state = ctx.state;
    loadLowerGlyphHalf(ctx);
    // A recovered session brought its own upper half, newer than the file's.
    if (!ctx.recovery.progress.recovered) {
        try {
            const std::string fileName = upperGlyphFileName(state);
            state.glyphTable.rewriteHalf(1, [&](std::span<std::uint8_t> half) {
                ctx.disks.loadMemoryImage(fileName, half);
            });
        } catch (const Failure& failure) {
            if (failure.errorNumber() != err::fileNotFound) {
                reportDamagedUpperHalf(ctx, failure);
            }
            throw;
        }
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

// The page's program: drives A to D kept in the browser's IndexedDB, the printer's jobs and the
// pictures handed to the page as downloads, and the last session offered back after a reload.

#include <emscripten.h>

#include <iostream>
#include <memory>

#include "core/driver.hpp"
#include "core/shipped_glyphs.hpp"
#include "engine/key_script.hpp"
#include "export/current_picture.hpp"
#include "hosts/web/browser_front_end.hpp"
#include "hosts/web/page_bridge.hpp"
#include "program/wait_duties.hpp"
#include "startup/startup.hpp"
#include "storage/session_file.hpp"
#include "storage/session_recovery.hpp"

namespace varnok::app {

namespace {

const std::filesystem::path store{"/varnok"};
const std::filesystem::path printerFile{"/tmp/printer/LPT1.BIN"};

// Drive L is /varnok/L; drive A gets the shipped glyph files when it has none, as the desktop's
// default drive A does.
DriveMap prepareDrives() {
    DriveMap drives;
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        drives.directories[i] = store / std::string(1, static_cast<char>('A' + i));
        std::filesystem::create_directories(*drives.directories[i]);
    }
    installShippedGlyphFilesIfMissing(*drives.directories[0]);
    return drives;
}

// A session that did not end through F10 is offered back; the answer decides the first step.
Step firstStep(Context& ctx) {
    ctx.recovery = RecoveryFile(store / "state", std::chrono::seconds(1));
    ctx.recovery.removeStaleTemporaries(std::chrono::minutes(1));
    bool offered = false;
    try {
        const auto file = ctx.recovery.read();
        offered = file && !decodeSessionFile(*file).endedByExit;
    } catch (const std::exception& error) {
        ctx.host.showNotice(std::string("the last session cannot be taken up: ") + error.what());
    }
    if (!offered || !page::askToRecover("The last session did not end through F10. Take up "
                                        "its drawings again?")) {
        return startUp;
    }
    if (const auto line = takeUpSession(ctx)) {
        ctx.host.showNotice(*line);
        return startUp;
    }
    return startRecoveredSession;
}

int run(Context& ctx, Step first) {
    int exitCode = 0;
    try {
        exitCode = runDriver(ctx, first);
    } catch (const ProgramExit& exit) {
        exitCode = exit.exitCode;
    } catch (const std::exception& error) {
        std::cerr << "varnok: " << error.what() << "\n";
        ctx.host.showNotice(error.what());
        exitCode = 1;
    }
    keepSessionAtStop(ctx);
    return exitCode;
}

int runPage() {
    page::mountDrives();
    std::filesystem::create_directories(printerFile.parent_path());
    BrowserFrontEnd frontEnd(printerFile);
    auto ctx = std::make_unique<Context>(frontEnd, frontEnd, prepareDrives(),
                                         PrinterTarget{printerFile.string(), false});
    frontEnd.attachScreen(ctx->screen);
    frontEnd.attachEditor(*ctx);
    installWaitDuties(*ctx);
    frontEnd.namePicturesWith([&state = ctx->state] { return pictureFileName(state); });

    std::optional<ScriptKeyboard> script;
    const std::string scriptName = page::scriptName();
    if (!scriptName.empty()) {
        try {
            script.emplace(openKeyScript(ctx->disks.drives().directories[0].value() / scriptName));
        } catch (const std::exception& error) {
            ctx->host.showNotice("key script " + scriptName + ": " + error.what());
            return 2;
        }
        script->attachScreen(ctx->screen);
        script->attachEditor(*ctx);
        frontEnd.playScript(*script);
    }
    const Step first = script ? Step{startUp} : firstStep(*ctx);
    const int exitCode = run(*ctx, first);
    frontEnd.showScreen();
    return exitCode;
}

} // namespace

} // namespace varnok::app

int main() {
    const int exitCode = varnok::app::runPage();
    varnok::app::page::ended(exitCode);
    return exitCode;
}

// The page's program: drives A to D kept in the browser's IndexedDB, the printer's jobs and the
// pictures handed to the page as downloads, and the last session offered back after a reload.

#include <emscripten.h>

#include <memory>

#include "engine/front_end_engine.hpp"
#include "engine/key_script.hpp"
#include "hosts/web/browser_front_end.hpp"
#include "hosts/web/page_bridge.hpp"
#include "program/session_start.hpp"
#include "program/wait_duties.hpp"
#include "services/plain_io.hpp"

namespace varnok::app {

namespace {

const std::filesystem::path store{"/varnok"};
const std::filesystem::path printerFile{"/tmp/printer/LPT1.BIN"};

// Drive L is /varnok/L; drive A gets the first start's files where it lacks them, as the
// desktop's default drive A does.
DriveMap prepareDrives() {
    DriveMap drives;
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        drives.directories[i] = store / std::string(1, static_cast<char>('A' + i));
        std::filesystem::create_directories(*drives.directories[i]);
    }
    installFirstStartFiles(*drives.directories[0], writeStandardError);
    return drives;
}

// A session that did not end through F10 is offered back to the user at the keys.
int run(Context& ctx, bool userAtKeys) {
    try {
        return runSession(ctx,
                          {.recovery = RecoveryFile(store / "state", std::chrono::seconds(1)),
                           .offer = userAtKeys,
                           .commandLine = false},
                          writeStandardError);
    } catch (const std::exception& error) {
        writeStandardError(std::string("varnok: ") + error.what() + "\n");
        ctx.host.showNotice(error.what());
        return 1;
    }
}

int runPage() {
    page::mountDrives();
    std::filesystem::create_directories(printerFile.parent_path());
    const Context* named = nullptr;
    BrowserHost host(printerFile, [&named] { return pictureFileName(*named); });
    FrontEndEngine engine(host);
    const DriveMap drives = prepareDrives();

    std::optional<ScriptKeyboard> script;
    const std::string scriptName = page::scriptName();
    if (!scriptName.empty()) {
        try {
            script.emplace(openKeyScript(drives.directories[0].value() / scriptName));
        } catch (const std::exception& error) {
            engine.showNotice("key script " + scriptName + ": " + error.what());
            return 2;
        }
    }
    auto ctx = openSessionContext({engine, engine, &engine, script ? &*script : nullptr}, drives,
                                  PrinterTarget{printerFile.string(), false});
    named = ctx.get();
    host.whenAskedToKeep([session = ctx.get()] { keepSessionAtOnce(*session); });
    const int exitCode = run(*ctx, !script);
    engine.show();
    return exitCode;
}

} // namespace

} // namespace varnok::app

int main() {
    const int exitCode = varnok::app::runPage();
    varnok::app::page::ended(exitCode);
    return exitCode;
}

#pragma once
// The start of a session, the same for every host (the window, the page, a headless run): the
// files a first start puts into drive A, the context wired to its keys and host, the recovery
// offer or --recover, and the run from the start-up to its end.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/context.hpp"
#include "engine/front_end_engine.hpp"
#include "engine/key_script.hpp"
#include "services/plain_io.hpp"
#include "services/recovery_file.hpp"

namespace varnok::app {

// A drive A of the program's own choosing gets what a start needs, each file that it lacks: the
// glyph files, and printer codes that fit the print preview so that F8 works without entering
// codes first. What cannot be written is said on `errors`; the start goes on.
void installFirstStartFiles(const std::filesystem::path& driveA, const TextOut& errors);
// The same onto a stream (the command line's standard error, a test's string).
inline void installFirstStartFiles(const std::filesystem::path& driveA, std::ostream& errors) {
    installFirstStartFiles(driveA, [&errors](std::string_view text) { errors << text; });
}

// Where the keys of a session come from: the user through a front-end engine, a script that the
// engine plays (or, headless, that is the keyboard itself), or both.
struct SessionKeys {
    Keyboard& keyboard;
    Host& host;
    FrontEndEngine* engine = nullptr;
    ScriptKeyboard* script = nullptr;
};

// The context of a session: the engine shows its screen and editor and plays the script, which
// writes its screenshots of the screen, works its pointer out from the editor and reports what
// fails to the host.
std::unique_ptr<Context> openSessionContext(const SessionKeys& keys, DriveMap drives,
                                            PrinterTarget printer);

struct SessionStart {
    RecoveryFile recovery;
    bool recover = false; // take up the last session at once (--recover)
    // A user at the keys: a session that did not end through F10 is offered before the start-up
    // questions.
    bool offer = false;
    // A session kept and not offered is reported with the command-line option that takes it up:
    // not in the page, which has no command line.
    bool commandLine = true;
};

// Runs the session from its start to its end and returns the exit code; a run that does not end
// through F10 is kept in the recovery file. What the start has to say goes to `errors` and the
// host's notices.
int runSession(Context& ctx, SessionStart start, const TextOut& errors);
// The same onto a stream.
inline int runSession(Context& ctx, SessionStart start, std::ostream& errors) {
    return runSession(ctx, std::move(start), [&errors](std::string_view text) { errors << text; });
}

// The file name of a picture of the current drawing (the drawing's own).
std::string pictureFileName(const Context& ctx);

} // namespace varnok::app

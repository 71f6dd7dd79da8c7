#include "program/session_start.hpp"

#include <chrono>
#include <optional>

#include "core/driver.hpp"
#include "core/shipped_glyphs.hpp"
#include "core/shipped_printer_codes.hpp"
#include "export/current_picture.hpp"
#include "program/wait_duties.hpp"
#include "services/failure_notice.hpp"
#include "startup/startup.hpp"
#include "storage/session_recovery.hpp"

namespace varnok::app {

namespace {

void report(Context& ctx, const std::string& line, const TextOut& errors) {
    errors(errorLine(line));
    ctx.host.showNotice(line);
}

// The offer of the last session, before the start-up questions: F12 or Enter takes it up, Esc
// starts afresh, and other keys are dropped, so none of them leaks into the questions.
bool lastSessionWanted(Context& ctx) {
    for (;;) {
        const Key key = waitKey(ctx, InputMode::recoveryOffer);
        if (key.is(key::f12) || key.is(key::enter)) {
            return true;
        }
        if (key.is(key::escape)) {
            return false;
        }
    }
}

// The session of the recovery file; when it cannot be taken up, the start-up as usual.
Step takenUp(Context& ctx, const TextOut& errors) {
    if (const std::optional<std::string> line = takeUpSession(ctx)) {
        report(ctx, *line, errors);
        return startUp;
    }
    return startRecoveredSession;
}

Step firstStep(Context& ctx, const SessionStart& start, const TextOut& errors) {
    ctx.recovery.removeStaleTemporaries(std::chrono::minutes(1));
    if (start.recover) {
        return takenUp(ctx, errors);
    }
    const bool kept = unfinishedSessionKept(ctx.recovery);
    if (start.offer && kept) {
        return lastSessionWanted(ctx) ? takenUp(ctx, errors) : Step{startUp};
    }
    // A session kept is named with the option that takes it up; a damaged file is reported
    // by every host.
    if (const std::optional<std::string> line = lastSessionNotice(ctx.recovery);
        line && (start.commandLine || !kept)) {
        report(ctx, *line, errors);
    }
    return startUp;
}

} // namespace

void installFirstStartFiles(const std::filesystem::path& driveA, const TextOut& errors) {
    try {
        installShippedGlyphFilesIfMissing(driveA);
    } catch (const std::exception& error) {
        errors(std::string("varnok: cannot put the glyph files into drive A: ") + error.what() +
               "\n");
    }
    try {
        installShippedPrinterCodeFileIfMissing(driveA);
    } catch (const std::exception& error) {
        errors(std::string("varnok: cannot put the printer code file into drive A: ") +
               error.what() + "\n");
    }
}

std::unique_ptr<Context> openSessionContext(const SessionKeys& keys, DriveMap drives,
                                            PrinterTarget printer) {
    auto ctx =
        std::make_unique<Context>(keys.keyboard, keys.host, std::move(drives), std::move(printer));
    if (keys.script != nullptr) {
        keys.script->attachScreen(ctx->screen);
        keys.script->attachEditor(*ctx);
        keys.script->reportFailuresTo(keys.host);
        // A script from a pipe may wait long for its next key: the wait's duties go on meanwhile.
        keys.script->whileWaiting([&ctx = *ctx] { ctx.keyboard.runDuties(WaitSpan::brief); });
    }
    installWaitDuties(*ctx);
    if (keys.engine != nullptr) {
        keys.engine->attachEditor(*ctx);
        if (keys.script != nullptr) {
            keys.engine->playScript(*keys.script);
        }
    }
    return ctx;
}

int runSession(Context& ctx, SessionStart start, const TextOut& errors) {
    ctx.recovery = std::move(start.recovery);
    int exitCode = 0;
    try {
        exitCode = runDriver(ctx, firstStep(ctx, start, errors));
    } catch (const ProgramExit& exit) {
        exitCode = exit.exitCode;
    } catch (...) {
        keepSessionAtStop(ctx);
        throw;
    }
    keepSessionAtStop(ctx); // a run that did not end through F10
    return exitCode;
}

std::string pictureFileName(const Context& ctx) {
    return varnok::pictureFileName(ctx.state);
}

} // namespace varnok::app

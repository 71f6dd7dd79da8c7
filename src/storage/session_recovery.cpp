#include "storage/session_recovery.hpp"

#include <iostream>
#include <memory>

#include "core/driver.hpp"
#include "storage/session_file.hpp"

namespace varnok {

namespace {

std::vector<std::uint8_t> currentData(Context& ctx) {
    noteDrawingChanges(ctx.state.drawingStore, ctx.unsaved);
    return sessionData(ctx.state, ctx.unsaved.marks);
}

// A recovery file that cannot be written must not stop the editor: it is said once.
void write(Context& ctx, const std::vector<std::uint8_t>& data, bool endedByExit) {
    RecoveryProgress& progress = ctx.recovery.progress;
    try {
        ctx.recovery.write(encodeSessionFile(data, endedByExit));
    } catch (const std::exception& error) {
        if (!progress.troubleReported) {
            progress.troubleReported = true;
            const std::string line = std::string("no recovery file: ") + error.what();
            std::cerr << "varnok: " << line << "\n";
            ctx.host.showNotice(line);
        }
        return;
    }
    progress.lastData = data;
    progress.written = true;
    progress.endedByExit = endedByExit;
}

bool started(const Context& ctx) {
    return ctx.recovery.kept() && ctx.recovery.progress.lastData.has_value();
}

} // namespace

void noteSessionStart(Context& ctx) {
    if (ctx.recovery.kept() && !ctx.recovery.progress.lastData) {
        ctx.recovery.progress.lastData = currentData(ctx);
    }
}

void keepSessionWhileIdle(Context& ctx) {
    if (started(ctx) && ctx.recovery.due(RecoveryFile::Clock::now())) {
        keepSessionNow(ctx, SessionEnd::running);
    }
}

void keepSessionNow(Context& ctx, SessionEnd end) {
    if (!started(ctx)) {
        return;
    }
    const RecoveryProgress& progress = ctx.recovery.progress;
    const std::vector<std::uint8_t> data = currentData(ctx);
    const bool changed = !sameSession(data, *progress.lastData);
    if (end == SessionEnd::running) {
        if (changed) {
            write(ctx, data, false);
        }
        return;
    }
    // Ended through F10: only a file this run wrote or took up is marked so; an earlier run's
    // unfinished session stays as it is for a later --recover.
    if (changed || progress.written || progress.recovered) {
        write(ctx, data, true);
    }
}

void keepSessionAtStop(Context& ctx) {
    if (!ctx.recovery.progress.endedByExit) {
        keepSessionNow(ctx, SessionEnd::running);
    }
}

std::optional<std::string> lastSessionNotice(const RecoveryFile& recovery) {
    try {
        const auto file = recovery.read();
        if (!file || decodeSessionFile(*file).endedByExit) {
            return std::nullopt;
        }
    } catch (const std::exception& error) {
        return std::string("the recovery file cannot be used: ") + error.what();
    }
    return "the last session did not end through F10: varnok --recover brings its drawings back "
           "(from " +
           recovery.path().string() + ")";
}

std::optional<std::string> takeUpSession(Context& ctx) {
    if (!ctx.recovery.kept()) {
        return std::string("--recover: no recovery file is kept for this run (a headless run "
                           "keeps one only with --state-dir DIR or XDG_STATE_HOME); starting as "
                           "usual");
    }
    const std::string where = ctx.recovery.path().string();
    try {
        const auto file = ctx.recovery.read();
        if (!file) {
            return "--recover: there is no recovery file " + where + "; starting as usual";
        }
        const SessionFile session = decodeSessionFile(*file);
        auto state = std::make_unique<EditorState>();
        UnsavedMarks& unsaved = ctx.unsaved;
        restoreSession(session.data, *state, unsaved.marks);
        ctx.state = *state;
    } catch (const std::exception& error) {
        return "--recover: the recovery file " + where + " cannot be used, " + error.what() +
               "; starting as usual";
    }
    EditorState& s = ctx.state;
    s.savedCursorColumn = s.cursorColumn;
    s.savedCursorRow = s.cursorRow;
    ctx.unsaved.detector.accept(s.drawingStore);
    ctx.recovery.progress.recovered = true;
    ctx.recovery.progress.lastData = sessionData(s, ctx.unsaved.marks);
    return std::nullopt;
}

} // namespace varnok

/*
 * Decides when the session goes to the recovery file and how it is taken up again.
 * progress.lastData is the baseline, the version last written or begun with; until
 * noteSessionStart or takeUpSession sets it, the keepSession functions write nothing. After that
 * they compare the current version with it, and a successful write moves it on. On the reading
 * side the file is decoded for a notice, for a yes or no, or for a full restore into the context.
 */
#include "storage/session_recovery.hpp"

#include <memory>

#include "core/driver.hpp"
#include "services/failure_notice.hpp"
#include "storage/session_file.hpp"

namespace varnok {

namespace {

std::vector<std::uint8_t> currentVersion(const Context& ctx) {
    return sessionVersion(ctx.state, ctx.unsaved.marks(ctx.state.drawingStore));
}

// A recovery file that cannot be written must not stop the editor: it is said once.
void write(Context& ctx, bool endedByExit) {
    RecoveryProgress& progress = ctx.recovery.progress;
    const EditorState& s = ctx.state;
    try {
        ctx.recovery.write(encodeSessionFile(sessionData(s, ctx.unsaved.marks(s.drawingStore)),
                                             endedByExit, progress.packed));
    } catch (const std::exception& error) {
        if (!progress.troubleReported) {
            progress.troubleReported = true;
            reportFailureNotice(ctx.host, std::string("no recovery file: ") + error.what());
        }
        // lastData keeps its old value, so a change that did not reach the file still counts as
        // one and a later call tries again.
        return;
    }
    progress.lastData = currentVersion(ctx);
    progress.written = true;
    progress.endedByExit = endedByExit;
}

bool started(const Context& ctx) {
    return ctx.recovery.kept() && ctx.recovery.progress.lastData.has_value();
}

// Needs started() to hold first: lastData is dereferenced without a test.
bool changed(const Context& ctx) {
    return currentVersion(ctx) != *ctx.recovery.progress.lastData;
}

} // namespace

void noteSessionStart(Context& ctx) {
    // takeUpSession sets lastData as well, so after a recovery this call leaves that baseline
    // alone.
    if (ctx.recovery.kept() && !ctx.recovery.progress.lastData) {
        ctx.recovery.progress.lastData = currentVersion(ctx);
    }
}

void keepSessionCurrent(Context& ctx) {
    if (!started(ctx) || !changed(ctx)) {
        return;
    }
    // The first change of a run is written at once: a kill in the first second loses nothing.
    const bool due = ctx.recovery.due(RecoveryFile::Clock::now());
    if (due || !ctx.recovery.progress.written) {
        write(ctx, false);
    }
}

void keepSessionNow(Context& ctx, SessionEnd end) {
    if (!started(ctx)) {
        return;
    }
    const RecoveryProgress& progress = ctx.recovery.progress;
    const bool sessionChanged = changed(ctx);
    if (end == SessionEnd::running) {
        if (sessionChanged) {
            write(ctx, false);
        }
        return;
    }
    // Ended through F10: only a file this run wrote or took up is marked so; an earlier run's
    // unfinished session stays as it is for a later --recover.
    if (sessionChanged || progress.written || progress.recovered) {
        // Written even when nothing changed since the last write, because the file then still
        // carries flag 0.
        write(ctx, true);
    }
}

void keepSessionAtStop(Context& ctx) {
    // Once the F10 write has set the flag, a write from here would turn it back to 0 and the
    // session would be offered for recovery.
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

// A file that cannot be read or decoded counts as none here; lastSessionNotice is what tells the
// user about it.
bool unfinishedSessionKept(const RecoveryFile& recovery) {
    try {
        const auto file = recovery.read();
        return file && !decodeSessionFile(*file).endedByExit;
    } catch (const std::exception&) {
        return false;
    }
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
        // Restored into a state of its own, so a refused file leaves ctx as it was for the usual
        // start.
        auto state = std::make_unique<EditorState>();
        std::array<bool, drawingCount> marks{};
        restoreSession(session.data, *state, marks);
        ctx.state = *state; // the store reports the drawings it takes up
        ctx.unsaved = UnsavedMarks(ctx.state.drawingStore);
        for (int d = 0; d < drawingCount; ++d) {
            if (marks[static_cast<std::size_t>(d)]) {
                ctx.unsaved.setMarked(d);
            }
        }
    } catch (const std::exception& error) {
        return "--recover: the recovery file " + where + " cannot be used, " + error.what() +
               "; starting as usual";
    }
    EditorState& s = ctx.state;
    s.savedCursorColumn = s.cursorColumn;
    s.savedCursorRow = s.cursorRow;
    // Lets F10 mark the file as ended even if this run changes nothing.
    ctx.recovery.progress.recovered = true;
    // Taken last, since the version includes the marks set above; a session just taken up thus
    // does not count as changed.
    ctx.recovery.progress.lastData = currentVersion(ctx);
    return std::nullopt;
}

} // namespace varnok

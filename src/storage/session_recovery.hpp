#pragma once
// Keeping the recovery file of the session up to date, and taking it up again (--recover).
// The file is written at the key waits of every mode when the session changed (one of the wait's
// duties): the first change of a run at once, later ones at most once an interval; at F10 (which
// a window close also asks) and when a run ends any other way. A run that changed nothing leaves
// the file of an earlier run alone.

#include <optional>
#include <string>

#include "core/context.hpp"

namespace varnok {

// The session as the editor first runs it: what later writes compare with. Only the first
// call counts.
void noteSessionStart(Context& ctx);
// At every key wait that comes back by itself: writes the session if it changed and this is its
// first change or the interval has passed (a wait that may sleep until the next key writes a
// change with keepSessionNow instead). Whether it changed is told by the revisions of the drawings
// and the glyphs, not by their contents.
void keepSessionCurrent(Context& ctx);

enum class SessionEnd { running, exited };
// Writes the session now if it changed (running), or marks it as ended through F10 (exited).
void keepSessionNow(Context& ctx, SessionEnd end);
// When a run ends other than through F10 (a used-up key script, a failure): writes the
// session as it stands, still marked as not ended.
void keepSessionAtStop(Context& ctx);

// What the recovery file says about the last run, for the start: a line for the user or none.
// The line says that --recover brings back a session that did not end through F10, or what is
// wrong with the file.
std::optional<std::string> lastSessionNotice(const RecoveryFile& recovery);
// Whether the recovery file holds a session that did not end through F10 and can be taken up.
bool unfinishedSessionKept(const RecoveryFile& recovery);

// Takes up the session of the recovery file into the state: nothing, or the message (the file
// is missing or damaged) after which the program starts as usual. The run then begins with
// startRecoveredSession (startup/startup.hpp) instead of startUp.
std::optional<std::string> takeUpSession(Context& ctx);

} // namespace varnok

#include "program/wait_duties.hpp"

#include "export/current_picture.hpp"
#include "print/print_finish.hpp"
#include "storage/session_recovery.hpp"
#include "view/window_title.hpp"

namespace varnok {

namespace {

// A wait that may sleep until the next key writes a change at once, for nothing would come back
// to write it once the interval has passed; the others come back soon, and write at most once an
// interval.
void keepRecoveryFile(Context& ctx, WaitSpan span) {
    if (span == WaitSpan::untilKey) {
        keepSessionNow(ctx, SessionEnd::running);
    } else {
        keepSessionCurrent(ctx);
    }
}

// It follows every key, also those of the modes that draw no status line.
void keepTitle(Context& ctx, WaitSpan) {
    if (ctx.titleStale) {
        showWindowTitle(ctx);
        ctx.titleStale = false;
    }
}

void reportPrinter(Context& ctx, WaitSpan) {
    reportPrinterJobs(ctx);
}

} // namespace

void installWaitDuties(Context& ctx) {
    ctx.keyboard.install({.beforePoll = {keepRecoveryFile, keepTitle, reportPrinter},
                          .servePicture = writeCurrentPicture});
}

void keepSessionAtOnce(Context& ctx) {
    keepSessionNow(ctx, SessionEnd::running);
}

} // namespace varnok

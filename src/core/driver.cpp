/*
 * Runs the program as a loop over steps that each return their successor, so a long session does
 * not nest calls. A failure is written into the shared context for the armed handler, whose
 * returned step re-enters the same loop. The key readers below are what steps call for input.
 */
#include "core/driver.hpp"

#include "services/failure_notice.hpp"
#include "services/plain_io.hpp"

namespace varnok {

namespace {
int failFatally(Context& ctx, const Failure& failure) {
    std::string line =
        std::string(failure.what()) + " (error " + std::to_string(failure.errorNumber()) + ")";
    if (!failure.detail().empty()) {
        line += ": " + failure.detail();
    }
    writeStandardError(errorLine(line));
    ctx.exitCode = 1;
    return ctx.exitCode;
}
} // namespace

void armFailureHandler(Context& ctx, Step handler) {
    ctx.state.failureTrap.handler = handler;
}

Next endProgram(Context& ctx, int exitCode) {
    ctx.exitCode = exitCode;
    // The null step stops runDriver only when the calling step returns it.
    return Next{nullptr};
}

int runDriver(Context& ctx, Step first) {
    Next next{first};
    while (next.step != nullptr) {
        try {
            next = next.step(ctx);
        } catch (const Failure& failure) {
            if (ctx.state.failureTrap.handler == nullptr) {
                return failFatally(ctx, failure);
            }
            ctx.state.failureTrap.lastErrorNumber = failure.errorNumber();
            ctx.state.failureTrap.detail =
                failure.detail().empty() ? describeFailure({}, failure) : failure.detail();
            // A catch clause does not cover its sibling's body, so the handler's own failure needs
            // this inner try.
            try {
                next = ctx.state.failureTrap.handler(ctx);
            } catch (const Failure& second) {
                return failFatally(ctx, second);
            }
        }
    }
    return ctx.exitCode;
}

Key readKeyIn(Context& ctx, InputMode mode, Poll kind) {
    ctx.state.failureTrap.toldSinceKey.clear();
    return ctx.keyboard.readKey({kind, mode});
}

Key waitKey(Context& ctx, InputMode mode) {
    Key key;
    // A read may come back without a key even when asked to wait; keyText is set only once one
    // arrives.
    while (key.none()) {
        key = readKeyIn(ctx, mode, Poll::waitKey);
    }
    ctx.state.keyText = key;
    return key;
}

} // namespace varnok

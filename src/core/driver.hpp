#pragma once
// The driver: runs the step that the last one named, until a step names none. A failure raised
// in a step runs the handler armed last; the step the handler returns is where control goes on.

#include "core/context.hpp"
#include "core/continuations.hpp"

namespace varnok {

// Runs from the first step to the end of the program; returns the exit code. A failure with no
// handler armed, or one raised while a handler runs, ends the run with the error's text on
// standard error and exit code 1.
int runDriver(Context& ctx, Step first);

// From now on failures go to this handler, until another one is armed.
void armFailureHandler(Context& ctx, Step handler);
// How a handler (or any step) names where control continues.
inline Next resumeAt(Step point) {
    return Next{point};
}

} // namespace varnok

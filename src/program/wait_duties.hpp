#pragma once
// The duties of every key wait, as this program does them: the recovery file kept, the window
// title composed with its unsaved mark, the printer's background jobs reported, and a picture
// asked for beside the keys written. Every context that runs the editor gets them here: the
// window's, the headless run's, the page's, and those the tests and benchmarks build.

#include "core/context.hpp"

namespace varnok {

void installWaitDuties(Context& ctx);

// The recovery file written now if the session changed, as before a wait until the next key:
// for a host told that it may be closed before its next wait (the page, when it is hidden).
void keepSessionAtOnce(Context& ctx);

} // namespace varnok

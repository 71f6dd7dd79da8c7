#pragma once
// The program's entry: state, title screen and the configuration questions, then the editor.

#include "core/continuations.hpp"

namespace varnok {

// startUp, the entry, is a continuation point (core/continuations.hpp).
Next configurationDialogue(Context& ctx);

} // namespace varnok

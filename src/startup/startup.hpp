#pragma once
// The program's entry: state, title screen and the configuration questions, then the editor.

#include "core/continuations.hpp"

namespace varnok {

// startUp, the entry, is a continuation point (core/continuations.hpp).
Next configurationDialogue(Context& ctx);
// The entry of a run that took up the recovery file's session (which set the state): no
// questions; the lower glyph half of the session's set is loaded and the editor screen drawn.
Next startRecoveredSession(Context& ctx);

} // namespace varnok

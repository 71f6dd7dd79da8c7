#pragma once
// The program's continuation points: where an operation says control goes next. Declared here,
// at the bottom, so that any room can name them without including the rooms that run them.

#include "core/context.hpp"

namespace varnok {

// The start-up: state, title screen and the configuration questions, then the editor screen.
Next startUp(Context& ctx);
// The full editor screen drawn again; then the edit loop.
Next drawEditorScreen(Context& ctx);
// The edit loop's entry: the cursor takes the saved position, then the passes begin.
Next editLoop(Context& ctx);
// The top of the edit loop: one pass.
Next topOfEditLoop(Context& ctx);
// Ends the program with the given exit code.
Next endProgram(Context& ctx, int exitCode = 0);

} // namespace varnok

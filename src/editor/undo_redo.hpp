#pragma once
// Alt-Backspace and Ctrl-Y in the edit loop: undo and redo of the current drawing's cells, one
// step at a time. The steps' names are the editor's table's (editor/key_table.hpp).

#include "core/context.hpp"

namespace varnok {

// Take back (or do again) the current drawing's last step, draw its cells and say so in the
// window title; a step wholly outside the window first moves the window to the fixed position
// that shows its first cell, and the cursor goes to that cell.
Next undoLastStep(Context& ctx);
Next redoLastStep(Context& ctx);

} // namespace varnok

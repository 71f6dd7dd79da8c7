#pragma once
// Alt-Backspace and Ctrl-Y in the edit loop: undo and redo of the current drawing's cells, one
// step at a time, and the names the edit loop gives its steps.

#include "core/context.hpp"

namespace varnok {

// What the step a key of the edit loop begins is called ("paste", "typing"); the shift byte
// tells the keypad copy and the corner mark from the keys they share.
const char* editStepName(const Key& key);

// Take back (or do again) the current drawing's last step, draw its cells and say so in the
// window title; a step wholly outside the window first moves the window to the fixed position
// that shows its first cell, and the cursor goes to that cell.
Next undoLastStep(Context& ctx);
Next redoLastStep(Context& ctx);

} // namespace varnok

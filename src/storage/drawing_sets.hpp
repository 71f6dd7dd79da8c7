#pragma once
// F2: the directory of drawing files and the drawing-set menu. The set file holds the names of
// drawings 0 to 3 as one text record of four quoted names.

#include "core/context.hpp"

namespace varnok {

// Clears the screen, lists the drawing files between two rules and runs the menu; then the
// graphics mode again and the whole editor screen. Failures go to the handler in force (the
// function-key dispatch's).
Next showDirectory(Context& ctx);
// "C" continues, "L" loads the set in the set file, any other answer asks for four new names,
// writes them as the set and loads it.
void drawingSetMenu(Context& ctx);

} // namespace varnok

#pragma once
// F8: the current drawing to the dot-matrix printer, one line of 960 dot columns per drawing
// column, so the paper shows the drawing turned a quarter turn clockwise.
//
// printDrawing asks in the message box for fast or corrected printing (and for corrected, the
// strikes and positive or negative output), then continues at fastPrinting or
// correctedPrinting. Both read the printer code file, send the lines as they are produced, poll
// the keyboard after every cell (Esc ends the printing) and end at the top of the edit loop
// with the message area restored and the cursor where it was. A failure shows its message and
// continues at the finish of the mode being printed.

#include "core/context.hpp"

namespace varnok {

Next printDrawing(Context& ctx);
Next fastPrinting(Context& ctx);
Next correctedPrinting(Context& ctx);

} // namespace varnok

#pragma once
// What fast and corrected printing share: the keyboard poll between cells, writing to the
// printer and the common end of every printing.

#include <chrono>
#include <cstdint>
#include <span>

#include "core/context.hpp"

namespace varnok {

// Reads the keyboard once without waiting; true when the key was Esc. Other keys are dropped.
bool escapeWhilePrinting(Context& ctx);
void sendToPrinter(Context& ctx, std::span<const std::uint8_t> bytes, bool lineEnd = false);
// The glyph of drawing cell (row, column) of the current drawing.
Int printedCell(const EditorState& state, long long row, long long column);
// Looks after print jobs that went on after their printing ended, and tells the user (standard
// error and the window title) how each one ended. Never waits; cheap when there are none.
void reportPrinterJobs(Context& ctx);
// At the end of a run nobody watches: waits at most `most` for the jobs handed to a spooler
// (CUPS) to end, reporting each end; a job still not ended then is a failure notice. A command
// that has its whole job is left to finish on its own, as the printer channel says.
void awaitPrinterJobs(Context& ctx, std::chrono::milliseconds most);
// The cursor back at the saved position, the message area restored, the top of the edit loop.
Next endPrinting(Context& ctx);
// After a printing that went out whole: tells the user where the drawing went.
void noticePrintSent(Context& ctx);

} // namespace varnok

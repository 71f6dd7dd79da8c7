// Fast printing: every line once, all eight pins, in positive.

#include "core/driver.hpp"
#include "print/print_bytes.hpp"
#include "print/print_drawing.hpp"
#include "print/print_finish.hpp"
#include "print/printer_codes.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {

Next fastPrintingFinish(Context& ctx);

// A failure while the finish sends its reset ends the printing after the message, without
// trying to send again; the channel is closed so that the next printing can open it.
Next closePrinterAndEnd(Context& ctx) {
    if (ctx.printer.isOpen()) {
        ctx.printer.closePrinter();
    }
    return endPrinting(ctx);
}

Next fastFinishFailed(Context& ctx) {
    showErrorMessage(ctx);
    return resumeAt(closePrinterAndEnd);
}

// The printer code file is closed too: a record too short leaves it open otherwise.
Next fastPrintingFailed(Context& ctx) {
    ctx.disks.closeFile(textFileNumber);
    showErrorMessage(ctx);
    return resumeAt(fastPrintingFinish);
}

// The reset goes out only when the channel was opened: a missing code file sends nothing.
Next fastPrintingFinish(Context& ctx) {
    if (ctx.printer.isOpen()) {
        armFailureHandler(ctx, fastFinishFailed);
        sendToPrinter(ctx, printerResetBytes(), true);
        ctx.printer.closePrinter();
    }
    return endPrinting(ctx);
}

// The end of a printing that went out whole; a failure in the finish tells nothing more.
Next fastPrintingSent(Context& ctx) {
    const Next next = fastPrintingFinish(ctx);
    noticePrintSent(ctx);
    return next;
}
} // namespace

Next fastPrinting(Context& ctx) {
    EditorState& s = ctx.state;
    armFailureHandler(ctx, fastPrintingFailed);
    readPrinterCodes(ctx);
    ctx.printer.openPrinter();
    sendToPrinter(ctx, printerResetBytes(), true);
    sendToPrinter(ctx, fastLineFeedBytes(s));
    // Nothing goes between two lines: the printer starts a new line when one is full.
    const long long lastColumn = s.drawingColumns;
    for (long long column = 1; column <= lastColumn; ++column) {
        sendToPrinter(ctx, graphicsCodeBytes(s));
        for (long long row = printedRows; row >= 1; --row) {
            sendToPrinter(ctx, fastCellBytes(s.glyphTable, printedCell(s, row, column)));
            if (escapeWhilePrinting(ctx)) {
                return Next{fastPrintingFinish};
            }
        }
    }
    return Next{fastPrintingSent};
}

} // namespace varnok

// Corrected printing: each line in passes over the upper pins only, each pass struck
// strikeCount times, in positive or negative.

#include "core/driver.hpp"
#include "print/print_bytes.hpp"
#include "print/print_drawing.hpp"
#include "print/print_finish.hpp"
#include "print/printer_codes.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr std::array<std::uint8_t, 1> carriageReturn{13};

// The column being printed. Esc moves it to the last column, and printing goes on from there:
// the rest of the pass, its strikes and advance and the passes still due for the line.
struct PrintedLine {
    long long column;
    long long lastColumn;
    bool stopped = false; // by Esc: the drawing did not go out whole
};

// One pass of the line, strikeCount times over the same place, then the paper advance.
void printPass(Context& ctx, PrintedLine& line, Pass pass) {
    const EditorState& s = ctx.state;
    const Output output = s.print.negativePrint == 1 ? Output::negative : Output::positive;
    for (Int strike = 1; strike <= s.print.strikeCount; ++strike) {
        if (strike > 1) {
            sendToPrinter(ctx, carriageReturn);
        }
        sendToPrinter(ctx, graphicsCodeBytes(s));
        for (long long row = printedRows; row >= 1; --row) {
            const Int glyph = printedCell(s, row, line.column);
            sendToPrinter(ctx, passCellBytes(s.glyphTable, glyph, pass, output));
            if (escapeWhilePrinting(ctx)) {
                line.column = line.lastColumn;
                line.stopped = true;
            }
        }
    }
    sendToPrinter(ctx, passAdvanceBytes(s, pass));
}

Next correctedPrintingFinish(Context& ctx) {
    if (ctx.printer.isOpen()) {
        ctx.printer.closePrinter();
    }
    return endPrinting(ctx);
}

// The end of a printing that went out whole; a failure in the finish tells nothing more.
Next correctedPrintingSent(Context& ctx) {
    const Next next = correctedPrintingFinish(ctx);
    noticePrintSent(ctx);
    return next;
}

// The printer code file is closed too: a record too short leaves it open otherwise.
Next correctedPrintingFailed(Context& ctx) {
    ctx.disks.closeFile(textFileNumber);
    showErrorMessage(ctx);
    return resumeAt(correctedPrintingFinish);
}
} // namespace

Next correctedPrinting(Context& ctx) {
    armFailureHandler(ctx, correctedPrintingFailed);
    readPrinterCodes(ctx);
    ctx.printer.openPrinter();
    sendToPrinter(ctx, printerResetBytes(), true);
    PrintedLine line{1, ctx.state.drawingColumns};
    for (; line.column <= line.lastColumn; ++line.column) {
        printPass(ctx, line, Pass::first);
        // Chosen after the first pass, so an Esc in it leads to the passes of the last column.
        for (Pass pass : passesAfterFirst(line.column)) {
            printPass(ctx, line, pass);
        }
    }
    return Next{line.stopped ? correctedPrintingFinish : correctedPrintingSent};
}

} // namespace varnok

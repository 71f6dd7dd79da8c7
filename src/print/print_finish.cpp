#include "print/print_finish.hpp"

#include <chrono>
#include <thread>

#include "core/continuations.hpp"
#include "services/failure_notice.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
constexpr auto printerWaitStep = std::chrono::milliseconds(10);
constexpr auto spoolerWaitStep = std::chrono::milliseconds(50);
} // namespace

// A busy poll: the front end hands over a key if one is waiting but never waits for one. While
// the printer has not taken what was sent, the keyboard is read between short waits for it, so
// Esc works at once even when the printer takes nothing.
bool escapeWhilePrinting(Context& ctx) {
    for (;;) {
        ctx.state.keyText = readKeyIn(ctx, InputMode::working, Poll::busy);
        if (ctx.state.keyText.is(key::escape)) {
            ctx.printer.stopPacing(); // what the printing still sends must not wait either
            return true;
        }
        if (!ctx.printer.backlogged()) {
            return false;
        }
        ctx.printer.waitForPrinter(printerWaitStep);
    }
}

void sendToPrinter(Context& ctx, std::span<const std::uint8_t> bytes, bool lineEnd) {
    ctx.printer.printerWrite(bytes, lineEnd);
}

Int printedCell(const EditorState& state, long long row, long long column) {
    return state.drawingStore.cell(row, column, state.currentDrawing);
}

void reportPrinterJobs(Context& ctx) {
    if (ctx.printer.backgroundJobCount() == 0) {
        return;
    }
    for (const PrinterReport& report : ctx.printer.serviceBackgroundJobs()) {
        if (report.failed) {
            reportFailureNotice(ctx.host, report.line);
        } else {
            reportNotice(ctx.host, report.line);
        }
    }
}

void awaitPrinterJobs(Context& ctx, std::chrono::milliseconds most) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (ctx.printer.spooledJobCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        reportPrinterJobs(ctx);
        std::this_thread::sleep_for(spoolerWaitStep);
    }
    for (const PrinterReport& report : ctx.printer.abandonSpooledJobs()) {
        reportFailureNotice(ctx.host, report.line);
    }
}

void noticePrintSent(Context& ctx) {
    const std::string& destination = ctx.printer.target().destination;
    ctx.host.showNotice("sent drawing " + std::to_string(ctx.state.currentDrawing + 1) +
                        " to the printer" + (destination.empty() ? "" : ": " + destination));
}

Next endPrinting(Context& ctx) {
    EditorState& s = ctx.state;
    restoreSavedCursor(s);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

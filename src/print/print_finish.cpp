#include "print/print_finish.hpp"

#include "core/continuations.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {}

bool escapeWhilePrinting(Context& ctx) {
    // A busy poll: the front end hands over a key if one is waiting but never waits for one.
    ctx.state.keyText = ctx.keyboard.readKey(Poll::busy).text;
    return isKey(ctx.state.keyText, key::escape);
}

void sendToPrinter(Context& ctx, std::span<const std::uint8_t> bytes, bool lineEnd) {
    ctx.printer.printerWrite(bytes, lineEnd);
}

Int printedCell(const EditorState& state, long long row, long long column) {
    return state.drawingStore.cell(row, column, state.currentDrawing);
}

Next endPrinting(Context& ctx) {
    EditorState& s = ctx.state;
    restoreSavedCursor(s);
    restoreMessageArea(ctx);
    return Next{topOfEditLoop};
}

} // namespace varnok

/*
 * Prompts until the typed line yields the wanted values: the line editor collects the text,
 * splitInputValues judges it, and a rejected line brings a message and another full round.
 */
#include "machine/input_line.hpp"

#include <string>

#include "machine/line_editor.hpp"

namespace varnok {

namespace {
// With stayOnLine the cursor still stands behind the typed text, so the message needs a row break
// first; at column 1 a break would only leave an empty row.
void startFreshRow(Screen& screen) {
    if (screen.textColumn != 1 || screen.wrapPending) {
        printText(screen, "", true);
    }
}
} // namespace

std::vector<Value> inputLine(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                             std::span<const ValueKind> kinds, bool stayOnLine, InputMode mode) {
    AfterEnter after = stayOnLine ? AfterEnter::stayOnLine : AfterEnter::nextRow;
    for (;;) {
        printText(screen, prompt, false);
        printText(screen, "? ", false);
        std::string line = readEditedLine(screen, keyboard, after, mode);
        InputValues read = splitInputValues(line, kinds);
        if (read.outcome == InputOutcome::values) {
            return read.values;
        }
        startFreshRow(screen);
        if (read.outcome == InputOutcome::overflow) {
            printText(screen, "Overflow", true);
        }
        printText(screen, "Redo from start", true);
    }
}

} // namespace varnok

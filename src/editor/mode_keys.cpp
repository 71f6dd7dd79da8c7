// Each mode's key lines for the panel, from the room and table that owns the mode: the drawing
// editor's and the bit-mapped mode's tables, the tools' lines, and the few keys of the modes
// that only wait (help, overview, questions, the offer of the last session, work in progress).

#include "core/mode_keys.hpp"

#include <array>

#include "bitmap/bitmap_mode.hpp"
#include "editor/key_table.hpp"

namespace varnok {

namespace {

// The keys of the modes that only wait and of the questions, in the panel's order: each row a
// choice of its line, sending its keys; a row without keys only tells.
struct WaitRow {
    // The mode the row is shown in; the rows of a mode appear in the order of the table.
    InputMode mode;
    const char* line;
    // The choice's name on the panel; nullptr marks a row that only tells.
    const char* label;
    // Fixed at three so that the whole table can be constant. Entries past count are empty codes
    // and must not be sent.
    std::array<KeyCode, 3> keys{};
    // How many of the keys are sent, from the front.
    std::size_t count = 0;
};

// The null label is what waitKeyLines goes by; keys stays empty and count 0.
constexpr WaitRow tells(InputMode mode, const char* line) {
    return {mode, line, nullptr};
}
// One key and nothing more, for modes where that key alone is enough.
constexpr WaitRow press(InputMode mode, const char* line, const char* label, KeyCode code) {
    return {mode, line, label, {code}, 1};
}
// A typed line's answer: Esc clears what stands, then the answer and Enter.
constexpr WaitRow typedAnswer(InputMode mode, const char* line, const char* label, KeyCode code) {
    // For drive B this sends Esc, B, Enter. Without the leading Esc, anything already typed would
    // stand before the letter and become part of the answer.
    return {mode, line, label, {key::escape, code, key::enter}, 3};
}
// A message box question's answer: the key replaces the answer shown, Enter takes it.
constexpr WaitRow keyAnswer(InputMode mode, const char* line, const char* label, KeyCode code) {
    // No Esc in front, unlike typedAnswer: several of these questions list Esc as a way out, as in
    // "no printing", so it would end the question instead of clearing it.
    return {mode, line, label, {code, key::enter}, 2};
}
// Shared by the modes with a typed answer, so that the wording and the key are the same in each.
constexpr WaitRow clearAnswer(InputMode mode) {
    return press(mode, "Esc     clear the answer", "Esc", key::escape);
}

using M = InputMode;
// clang-format off
constexpr WaitRow waitRows[] = {
    press(M::working,       "Esc     stop it",            "Esc",   key::escape),
    press(M::help,          "any key: the next page",     "next page", key::enter),
    press(M::overview,      "Ctrl-Z  back to the editor", "Ctrl-Z", key::ctrlZ),
    press(M::startUp,       "type the answer, Enter",     "Enter", key::enter),
    clearAnswer(M::startUp),
    press(M::recoveryOffer, "F12 or Enter  take it up",   "F12",   key::f12),
    press(M::recoveryOffer, "F12 or Enter  take it up",   "Enter", key::enter),
    press(M::recoveryOffer, "Esc     start afresh",       "Esc",   key::escape),
    press(M::dialogue,      "answer, then Enter",         "Enter", key::enter),
    press(M::dialogue,      "Esc     where it is offered", "Esc",  key::escape),

    typedAnswer(M::driveQuestion, "A B C D  the data drive", "A", character('A')),
    typedAnswer(M::driveQuestion, "A B C D  the data drive", "B", character('B')),
    typedAnswer(M::driveQuestion, "A B C D  the data drive", "C", character('C')),
    typedAnswer(M::driveQuestion, "A B C D  the data drive", "D", character('D')),
    {M::driveQuestion, "Enter alone: drive A", "Enter", {key::escape, key::enter}, 2},
    clearAnswer(M::driveQuestion),
    typedAnswer(M::printerQuestion, "N  the codes as they are", "N", character('N')),
    typedAnswer(M::printerQuestion, "Y  type the printer's codes", "Y", character('Y')),
    clearAnswer(M::printerQuestion),
    press(M::printerCodes, "numbers, commas, Enter", "Enter", key::enter),
    clearAnswer(M::printerCodes),
    typedAnswer(M::sizeQuestion, "S 98 columns, L 130", "S", character('S')),
    typedAnswer(M::sizeQuestion, "S 98 columns, L 130", "L", character('L')),
    clearAnswer(M::sizeQuestion),
    typedAnswer(M::setQuestion, "E electronics, G logic", "E", character('E')),
    typedAnswer(M::setQuestion, "E electronics, G logic", "G", character('G')),
    clearAnswer(M::setQuestion),

    tells(M::loadName, "the name: 3 characters"),
    press(M::loadName, "Enter   load it", "Enter", key::enter),
    press(M::loadName, "Backspace  clear the name", "Backspace", key::backspace),
    press(M::loadName, "Esc     back to the editor", "Esc", key::escape),
    tells(M::saveName, "the name: 3 characters"),
    press(M::saveName, "Enter   save it", "Enter", key::enter),
    press(M::saveName, "Backspace  clear the name", "Backspace", key::backspace),
    press(M::saveName, "Esc     back to the editor", "Esc", key::escape),
    typedAnswer(M::setMenu, "E  enter 4 new names", "E", character('E')),
    typedAnswer(M::setMenu, "L  load the set's 4", "L", character('L')),
    typedAnswer(M::setMenu, "C  continue", "C", character('C')),
    tells(M::setMenu, "upper case only"),
    clearAnswer(M::setMenu),
    tells(M::fourNames, "4 names, commas between"),
    press(M::fourNames, "Enter   take them", "Enter", key::enter),
    clearAnswer(M::fourNames),

    keyAnswer(M::exitQuestion, "Y  end the program", "Y", character('Y')),
    keyAnswer(M::exitQuestion, "N  back to the editor", "N", character('N')),
    keyAnswer(M::saveGlyphsQuestion, "Y  save your glyphs", "Y", character('Y')),
    keyAnswer(M::saveGlyphsQuestion, "N  end without saving", "N", character('N')),
    keyAnswer(M::printMode, "F fast, C corrected", "F", character('F')),
    keyAnswer(M::printMode, "F fast, C corrected", "C", character('C')),
    press(M::printMode, "Esc     no printing", "Esc", key::escape),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "1", character('1')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "2", character('2')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "3", character('3')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "4", character('4')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "5", character('5')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "6", character('6')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "7", character('7')),
    keyAnswer(M::printStrikes, "1 to 8  strikes a line", "8", character('8')),
    press(M::printStrikes, "Esc     no printing", "Esc", key::escape),
    keyAnswer(M::printOutput, "P positive, N negative", "P", character('P')),
    keyAnswer(M::printOutput, "P positive, N negative", "N", character('N')),
    press(M::printOutput, "Esc     no printing", "Esc", key::escape),
    keyAnswer(M::eraseQuestion, "Y erase it, N keep it", "Y", character('Y')),
    keyAnswer(M::eraseQuestion, "Y erase it, N keep it", "N", character('N')),
    press(M::eraseQuestion, "Esc     keep it", "Esc", key::escape),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "1", character('1')),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "2", character('2')),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "3", character('3')),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "4", character('4')),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "5", character('5')),
    keyAnswer(M::padTarget, "1 to 6  the drawing", "6", character('6')),
    press(M::padTarget, "Enter   the one chosen last", "Enter", key::enter),
    press(M::padTarget, "Esc     no transfer", "Esc", key::escape),
};
// clang-format on

std::vector<ModeKeyLine> waitKeyLines(InputMode mode) {
    // Stays empty for a mode that has no row in the table.
    std::vector<ModeKeyLine> lines;
    for (const WaitRow& row : waitRows) {
        // The whole table is read for each mode, so a mode's rows need not stand together; only
        // their order among themselves counts.
        if (row.mode != mode) {
            continue;
        }
        // Must come before a choice is made, since the choice takes its name from the label.
        if (row.label == nullptr) {
            addLine(lines, row.line);
            continue;
        }
        ModeKeyChoice choice{row.label, {}};
        // Copies the keys in the order they are to be sent. For the "Enter alone" row of the drive
        // question count is 2, so Esc and Enter go in and the empty third entry stays out.
        for (std::size_t k = 0; k < row.count; ++k) {
            choice.keys.push_back(keyForCode(row.keys[k]));
        }
        // Rows with the same line text belong together: the eight answers of "1 to 8  strikes a
        // line" are choices of one line. A spelling that differs by a single space would therefore
        // count as another line.
        addChoice(lines, row.line, std::move(choice));
    }
    return lines;
}

// Decides which table owns the mode. The three tools and the zoom go to the bit-mapped mode's
// lines, which get the mode itself to tell them apart. A mode not named here falls to the wait
// rows, so a new one without rows shows an empty list and raises no error.
std::vector<ModeKeyLine> makeKeyLines(InputMode mode) {
    switch (mode) {
    case InputMode::editor:
        return editorKeyLines();
    case InputMode::bitmap:
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
    case InputMode::zoom:
        return bitmapKeyLines(mode);
    default:
        return waitKeyLines(mode);
    }
}

} // namespace

// Hands out a reference to lists that live until the program ends, so callers may keep it and need
// not copy.
const std::vector<ModeKeyLine>& modeKeyLines(InputMode mode) {
    using AllLines = std::array<std::vector<ModeKeyLine>, inputModeCount>;
    // Built for all modes at the first call and never changed afterwards; later calls only index.
    // The language runs this initialiser once, even if two threads make the first call together.
    static const AllLines lines = [] {
        AllLines made;
        // Relies on the modes being numbered from 0 without gaps up to inputModeCount - 1, so that
        // each mode's number is also its place in the array.
        for (int m = 0; m < inputModeCount; ++m) {
            made[static_cast<std::size_t>(m)] = makeKeyLines(static_cast<InputMode>(m));
        }
        return made;
    }();
    // The index is not checked: mode must be one of the values counted by inputModeCount.
    return lines[static_cast<std::size_t>(mode)];
}

} // namespace varnok

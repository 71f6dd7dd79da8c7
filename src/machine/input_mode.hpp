#pragma once
// What the editor is doing while it reads a key, for a front end that shows it and turns the
// pointer into keys: each poll names its mode (KeyPoll), which holds for that poll only.

namespace varnok {

enum class InputMode {
    dialogue, // a question, a prompt, or work that reads keys: the pointer does nothing
    startUp,
    editor,
    bitmap,
    lineTool,
    circleTool,
    rectangleTool,
    zoom,
    help,
    overview,
    working, // printing, a circle being drawn: work that looks at the keys as it goes
    // The offer of the last session before the start-up questions: F12 or Enter takes it up,
    // Esc starts afresh.
    recoveryOffer,
    // Each question its own mode, so that the panel says what it takes.
    driveQuestion,      // start-up: DISK DRIVE (A - D)
    printerQuestion,    // start-up: CONFIGURE PRINTER (N/Y)
    printerCodes,       // start-up: the printer's codes
    sizeQuestion,       // start-up: DRAWING SIZE (S/L)
    setQuestion,        // start-up: CHARACTER SET (E/G)
    loadName,           // F3: the name of the drawing to load
    saveName,           // F9: the name to save the drawing under
    setMenu,            // F2: enter, load or continue
    fourNames,          // F2: ENTER 4 NAMES
    exitQuestion,       // F10: exit now
    saveGlyphsQuestion, // F10: save chars
    printMode,          // F8: fast or corrected
    printStrikes,       // F8: the number of strikes
    printOutput,        // F8: positive or negative
    eraseQuestion,      // Ctrl-E: erase the glyph
    padTarget,          // Ctrl-X: the drawing the pads go to
};

// How many modes there are, for tables with a row per mode.
inline constexpr int inputModeCount = static_cast<int>(InputMode::padTarget) + 1;

// A question in the message box or on the start-up screen (any mode from the drive question on).
constexpr bool isQuestion(InputMode mode) {
    return mode >= InputMode::driveQuestion;
}

} // namespace varnok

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
};

// How many modes there are, for tables with a row per mode.
inline constexpr int inputModeCount = static_cast<int>(InputMode::recoveryOffer) + 1;

} // namespace varnok

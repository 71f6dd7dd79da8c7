#pragma once
// The keyboard as the editor sees it: a read that never waits, giving the key and its shift byte.
// Front ends implement it; the poll kind lets them pace the caller without the editor sleeping.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/input_mode.hpp"

namespace varnok {

enum class Poll {
    blink,    // a blinking loop: may wait up to one blink phase for a key
    blinkOff, // the same, when its last pass drew the blink's off phase
    waitKey,  // a modal wait for a key: may sleep until one comes
    busy,     // work in progress (printing, the arc tool): must not wait
    // The blink of a tool inside a mode (the line cursor, the zoom dot): paced as the edit
    // loop's blink, but a window close waits for the edit loop, where it can be asked about.
    toolBlink,
    toolBlinkOff,
};

constexpr bool isBlinkPoll(Poll kind) {
    return kind == Poll::blink || kind == Poll::blinkOff || kind == Poll::toolBlink ||
           kind == Poll::toolBlinkOff;
}
// The blink poll's last pass drew the blink's on phase.
constexpr bool blinkShown(Poll kind) {
    return kind == Poll::blink || kind == Poll::toolBlink;
}

namespace shift {
inline constexpr std::uint8_t rightShift = 1;
inline constexpr std::uint8_t leftShift = 2;
inline constexpr std::uint8_t ctrl = 4;
inline constexpr std::uint8_t alt = 8;
inline constexpr std::uint8_t scrollLock = 16;
inline constexpr std::uint8_t numLock = 32;
inline constexpr std::uint8_t capsLock = 64;
inline constexpr std::uint8_t insert = 128;
} // namespace shift

// Scan codes of keys without a character code, as they follow NUL.
namespace scan {
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pgUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pgDn = 81;
inline constexpr std::uint8_t ins = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t altW = 17;
inline constexpr std::uint8_t altE = 18;
inline constexpr std::uint8_t altR = 19;
inline constexpr std::uint8_t altT = 20;
inline constexpr std::uint8_t altP = 25;
inline constexpr std::uint8_t altG = 34;
inline constexpr std::uint8_t altC = 46;
inline constexpr std::uint8_t alt1 = 120; // Alt-1 .. Alt-8 are 120 .. 127
inline constexpr std::uint8_t altBackspace = 14;
} // namespace scan

// One key's text as a constant, for key tables: a character code, or NUL and a scan code.
struct KeyCode {
    bool extended = false;
    std::uint8_t code = 0; // the character code, or the scan code that follows NUL

    std::string text() const {
        return extended ? std::string{'\0', static_cast<char>(code)}
                        : std::string(1, static_cast<char>(code));
    }
    friend constexpr bool operator==(KeyCode, KeyCode) = default;
};

constexpr KeyCode character(char c) {
    return {false, static_cast<std::uint8_t>(c)};
}
// Ctrl with a letter (either case): codes 1 to 26.
constexpr KeyCode ctrl(char letter) {
    return {false, static_cast<std::uint8_t>(letter & 0x1f)};
}
constexpr KeyCode extended(std::uint8_t scanCode) {
    return {true, scanCode};
}
constexpr KeyCode functionKeyCode(int number) { // F1 .. F10
    return extended(static_cast<std::uint8_t>(scan::f1 + number - 1));
}

// Whether a key text is that key.
constexpr bool isKey(std::string_view text, KeyCode key) {
    return key.extended ? text.size() == 2 && text[0] == '\0' &&
                              static_cast<std::uint8_t>(text[1]) == key.code
                        : text.size() == 1 && static_cast<std::uint8_t>(text[0]) == key.code;
}

// The keys the dialogues, the edit loop and the bit-mapped mode test for. Some codes have two
// keys: Ctrl-M is Enter and Ctrl-I is Tab; the Ctrl bit of the shift byte tells them apart.
namespace key {
inline constexpr KeyCode backspace = character(8);
inline constexpr KeyCode tab = character(9);
inline constexpr KeyCode enter = character(13);
inline constexpr KeyCode escape = character(27);
inline constexpr KeyCode space = character(' ');
inline constexpr KeyCode fineShade = character('f');
inline constexpr KeyCode coarseShade = character('F');
inline constexpr KeyCode ctrlB = ctrl('B');
inline constexpr KeyCode ctrlC = ctrl('C');
inline constexpr KeyCode ctrlD = ctrl('D');
inline constexpr KeyCode ctrlE = ctrl('E');
inline constexpr KeyCode ctrlF = ctrl('F');
inline constexpr KeyCode ctrlI = ctrl('I');
inline constexpr KeyCode ctrlL = ctrl('L');
inline constexpr KeyCode ctrlM = ctrl('M');
inline constexpr KeyCode ctrlO = ctrl('O');
inline constexpr KeyCode ctrlP = ctrl('P');
inline constexpr KeyCode ctrlR = ctrl('R');
inline constexpr KeyCode ctrlS = ctrl('S');
inline constexpr KeyCode ctrlT = ctrl('T');
inline constexpr KeyCode ctrlX = ctrl('X');
inline constexpr KeyCode ctrlY = ctrl('Y');
inline constexpr KeyCode ctrlZ = ctrl('Z');
inline constexpr KeyCode up = extended(scan::up);
inline constexpr KeyCode down = extended(scan::down);
inline constexpr KeyCode left = extended(scan::left);
inline constexpr KeyCode right = extended(scan::right);
inline constexpr KeyCode home = extended(scan::home);
inline constexpr KeyCode end = extended(scan::end);
inline constexpr KeyCode pgUp = extended(scan::pgUp);
inline constexpr KeyCode pgDn = extended(scan::pgDn);
inline constexpr KeyCode ins = extended(scan::ins);
inline constexpr KeyCode del = extended(scan::del);
inline constexpr KeyCode altBackspace = extended(scan::altBackspace);
inline constexpr KeyCode f1 = functionKeyCode(1);
inline constexpr KeyCode f10 = functionKeyCode(10);
inline constexpr KeyCode f12 = extended(134); // the enhanced keyboard's own code
} // namespace key

// A key as read: its text (empty when no key was waiting; one character; or NUL and a scan
// code) and the shift-key byte as it was when the key was pressed.
struct Key {
    std::string text;
    std::uint8_t shiftState = 0;

    bool none() const { return text.empty(); }
    bool is(KeyCode key) const { return isKey(text, key); }
    bool isExtended() const { return text.size() == 2 && text[0] == '\0'; }
    // The scan code of an extended key, 0 for any other.
    std::uint8_t scanCode() const {
        return isExtended() ? static_cast<std::uint8_t>(text[1]) : std::uint8_t{0};
    }
    bool isRightShiftHeld() const { return (shiftState & shift::rightShift) != 0; }
    bool isCtrlHeld() const { return (shiftState & shift::ctrl) != 0; }
    friend bool operator==(const Key&, const Key&) = default;
};

// One read of the keyboard: how the reader waits, and in which mode, so that a front end paces it
// and points the pointer by it. The mode travels with the poll and holds for it only.
struct KeyPoll {
    KeyPoll(Poll kindIn, InputMode modeIn = InputMode::dialogue) : kind(kindIn), mode(modeIn) {}
    Poll kind;
    InputMode mode;
};

class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // The next key, or one with empty text when none is waiting.
    virtual Key readKey(KeyPoll poll) = 0;
    // A picture of the current drawing asked for beside the keys (F12 of the window, a key
    // script's export), handed out once: the file to write, or an empty text for the drawing's
    // own name beside the drawings. The editor's wait serves it after a poll, in every mode.
    virtual std::optional<std::string> takePictureRequest() { return std::nullopt; }
};

// What a front end offers besides keys.
class Host {
  public:
    virtual ~Host() = default;
    // The pause that lets a message stand (about a second and a half in a window, none headless).
    virtual void messagePause() = 0;
    // The window's title, composed by the editor (code-page bytes); a window that shows a
    // notice keeps it after the title until the next key.
    virtual void showTitle(const std::string& title) { (void)title; }
    // Whether there is a title to show: without one the editor composes none.
    virtual bool showsTitle() const { return true; }
    // From now on closing the window asks as F10 does instead of ending the program.
    virtual void editorStarted() = 0;
    // Keeps the pace of work that must be seen to move (the arc tool draws a full circle in
    // about a second): a window waits until this much time has passed since the last step,
    // still taking keys; headless, and by default, it returns at once.
    virtual void paceStep(std::chrono::microseconds step) { (void)step; }
    // A line for the user outside the emulated screen (what a failure concerns, where a
    // picture went): a window shows it in its title until the next key; headless drops it.
    virtual void showNotice(const std::string& text) { (void)text; }
    // A failure that ends only the thing it concerns (a picture or the recovery file not
    // written, a printer job that failed in the background), which reportFailureNotice has
    // written to standard error: a window shows it as a notice; a headless run, with no one to
    // see it, ends with exit code 1.
    virtual void showFailureNotice(const std::string& text) { showNotice(text); }
};

// Thrown by a front end to end the run (script used up, window closed during start-up).
struct ProgramExit {
    int exitCode = 0;
};

} // namespace varnok

#pragma once
// The keyboard as the editor sees it: a read that never waits, and the shift-key byte.
// Front ends implement it; the poll kind lets them pace the caller without the editor sleeping.

#include <chrono>
#include <cstdint>
#include <string>

namespace varnok {

enum class Poll {
    blink,    // a blinking loop: may wait up to one blink phase for a key
    blinkOff, // the same, when its last pass drew the blink's off phase
    waitKey,  // a modal wait for a key: may sleep until one comes
    busy,     // work in progress (printing, the arc tool): must not wait
};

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

// Character codes of the keys the dialogues and the edit loop test for.
namespace key {
inline constexpr char ctrlE = 5;
inline constexpr char backspace = 8;
inline constexpr char enter = 13; // also Ctrl-M
inline constexpr char ctrlZ = 26;
inline constexpr char escape = 27;
} // namespace key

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
} // namespace scan

// The key text of an extended key: NUL followed by the scan code.
inline std::string extendedKey(std::uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Empty when no key is waiting; one character; or NUL and a scan code.
    virtual std::string readKey(Poll kind) = 0;
    virtual std::uint8_t shiftState() = 0;
};

// What a front end offers besides keys.
class Host {
  public:
    virtual ~Host() = default;
    // The pause that lets a message stand (about a second and a half in a window, none headless).
    virtual void messagePause() = 0;
    // The window's title: the program's name and the current drawing's name.
    virtual void showDrawingName(const std::string& name) = 0;
    // From now on closing the window asks as F10 does instead of ending the program.
    virtual void editorStarted() = 0;
    // Keeps the pace of work that must be seen to move (the arc tool draws a full circle in
    // about a second): a window waits until this much time has passed since the last step,
    // still taking keys; headless, and by default, it returns at once.
    virtual void paceStep(std::chrono::microseconds step) { (void)step; }
    // A line for the user outside the emulated screen (what a failure concerns, where a
    // picture went): a window shows it in its title until the next key; headless drops it.
    virtual void showNotice(const std::string& text) { (void)text; }
};

// Thrown by a front end to end the run (script used up, window closed during start-up).
struct ProgramExit {
    int exitCode = 0;
};

} // namespace varnok

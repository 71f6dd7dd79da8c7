/*
 * Turns a key, the modifiers held and the lock states into the text the editor reads. A press goes
 * through pressPcKey, which either toggles a lock or asks pcKeyText for the text. That function
 * swaps an arrow-block key for its keypad twin, finds the group the key belongs to and hands over
 * to that group's function. Groups are found by enumerator range and tables are indexed by the
 * distance from the group's first key, so the order of PcKey and the order of the table rows must
 * change together. The caller owns the lock state, and TypeAheadBuffer stands apart as a bounded
 * queue for finished keys.
 */
#include "machine/pc_keyboard.hpp"

#include <array>
#include <optional>
#include <utility>

namespace varnok {

namespace {

using Code = std::optional<std::string>;

std::string characterText(int code) {
    return std::string(1, static_cast<char>(code));
}
// The braces build a string of exactly two characters, the first NUL. Callers must go by its
// length, since anything that stops at a NUL would see it as empty.
std::string extendedText(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// Counts from 0 at the group's first key, so c within the letters gives 2. It is only meaningful
// once inRange has accepted the key.
int offset(PcKey key, PcKey first) {
    return static_cast<int>(key) - static_cast<int>(first);
}
bool inRange(PcKey key, PcKey first, PcKey last) {
    return key >= first && key <= last;
}

// PC scan codes of the letter keys, a to z.
constexpr std::array<int, 26> letterScanCodes{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Takes index 0 to 25. The modifier tests run Alt, Ctrl, Shift, and the first that holds decides,
// as in the other groups.
std::string letterText(int index, HeldModifiers held, LockState locks) {
    if (held.alt) {
        return extendedText(letterScanCodes[static_cast<std::size_t>(index)]);
    }
    // Ctrl with a to z gives the characters 1 to 26, so Ctrl-C, index 2, gives 3.
    if (held.ctrl) {
        return characterText(index + 1);
    }
    // Shift and Caps Lock cancel each other: with both on, the letter comes out in lower case.
    bool upper = held.shift() != locks.capsLock;
    return characterText((upper ? 'A' : 'a') + index);
}

std::string digitText(int digit, HeldModifiers held) {
    // Indexed by the digit's value and not by its place on the row, so the sign on the 0 key comes
    // first.
    static constexpr std::array<char, 10> shifted{')', '!', '@', '#', '$', '%', '^', '&', '*', '('};
    if (held.alt) {
        // The codes follow the row from left to right, where 0 stands after 9: Alt-1 gives 120,
        // Alt-9 gives 128 and Alt-0 gives 129.
        return extendedText(digit == 0 ? 129 : 119 + digit);
    }
    if (held.ctrl) {
        // Ctrl-2 is NUL, delivered as NUL and 3; Ctrl-6 is the record separator.
        return digit == 2 ? extendedText(3) : digit == 6 ? characterText(30) : std::string();
    }
    return characterText(held.shift() ? shifted[static_cast<std::size_t>(digit)] : '0' + digit);
}

struct Punctuation {
    char plain;
    char shifted;
    int ctrl; // 0: none
    int alt;  // scan code after NUL, 0: none
};

// One row for each key from minus to slash, in the order of PcKey. pcKeyText indexes it without a
// further check, so a key added between those two needs a row at the same place.
constexpr std::array<Punctuation, 11> punctuation{{
    {'-', '_', 31, 130},
    {'=', '+', 0, 131},
    {'[', '{', 27, 0},
    {']', '}', 29, 0},
    {'\\', '|', 28, 0},
    {';', ':', 0, 0},
    {'\'', '"', 0, 0},
    {'`', '~', 0, 0},
    {',', '<', 0, 0},
    {'.', '>', 0, 0},
    {'/', '?', 0, 0},
}};

// A combination marked 0 gives empty text and does not fall back to the plain character: Ctrl with
// the equals key types nothing.
std::string punctuationText(const Punctuation& key, HeldModifiers held) {
    if (held.alt) {
        return key.alt == 0 ? std::string() : extendedText(key.alt);
    }
    if (held.ctrl) {
        return key.ctrl == 0 ? std::string() : characterText(key.ctrl);
    }
    return characterText(held.shift() ? key.shifted : key.plain);
}

std::string functionKeyText(int index, HeldModifiers held) {
    if (index >= 10) { // F11 and F12 came with the enhanced keyboard and have their own codes
        // The index is 10 for F11 and 11 for F12, so Alt-F12 gives 139 + 11 - 10 = 140.
        int base = held.alt ? 139 : held.ctrl ? 137 : held.shift() ? 135 : 133;
        return extendedText(base + index - 10);
    }
    // With a modifier the ten keys fill adjoining blocks: Shift takes 84 to 93, Ctrl 94 to 103 and
    // Alt 104 to 113. Ctrl-F3, index 2, gives 96.
    int base = held.alt ? 104 : held.ctrl ? 94 : held.shift() ? 84 : 59;
    return extendedText(base + index);
}

// What a keypad key can give: its character when it types, or a scan code after NUL when it moves
// the cursor.
struct KeypadKey {
    char digit;
    int scanCode; // 0: none (the 5 without Num Lock)
    int ctrl;     // scan code after NUL with Ctrl held, 0: none
};

// Keypad 0..9 and the period.
constexpr std::array<KeypadKey, 11> keypad{{
    {'0', 82, 0},
    {'1', 79, 117},
    {'2', 80, 0},
    {'3', 81, 118},
    {'4', 75, 115},
    {'5', 0, 0},
    {'6', 77, 116},
    {'7', 71, 119},
    {'8', 72, 0},
    {'9', 73, 132},
    {'.', 83, 0},
}};

std::string keypadText(const KeypadKey& key, HeldModifiers held, LockState locks) {
    if (held.alt) {
        return {}; // Alt with the keypad composes a character code; not modelled
    }
    if (held.ctrl) {
        return key.ctrl == 0 ? std::string() : extendedText(key.ctrl);
    }
    // Shift reverses Num Lock for as long as it is held. Key 7 types '7' with just one of the two
    // on, and gives scan code 71 with both or neither.
    if (held.shift() != locks.numLock) {
        return characterText(key.digit);
    }
    return key.scanCode == 0 ? std::string() : extendedText(key.scanCode);
}

// The separate arrow block gives what its twin on the keypad gives with Num Lock off.
PcKey keypadTwin(PcKey key) {
    switch (key) {
    case PcKey::insert:
        return PcKey::keypad0;
    case PcKey::del:
        return PcKey::keypadPeriod;
    case PcKey::home:
        return PcKey::keypad7;
    case PcKey::end:
        return PcKey::keypad1;
    case PcKey::pageUp:
        return PcKey::keypad9;
    case PcKey::pageDown:
        return PcKey::keypad3;
    case PcKey::up:
        return PcKey::keypad8;
    case PcKey::down:
        return PcKey::keypad2;
    case PcKey::left:
        return PcKey::keypad4;
    case PcKey::right:
        return PcKey::keypad6;
    default:
        // A key outside the arrow block comes back unchanged, which is how pcKeyText tells that no
        // swap took place.
        return key;
    }
}

// Handles the keys left over from the ranges tested in pcKeyText. The lock keys and PcKey::none
// reach the default and give empty text.
std::string controlKeyText(PcKey key, HeldModifiers held) {
    switch (key) {
    case PcKey::space:
        // Space ignores the modifiers and gives a blank even with Alt or Ctrl held.
        return characterText(32);
    case PcKey::enter:
    case PcKey::keypadEnter:
        return held.alt ? std::string() : characterText(held.ctrl ? 10 : 13);
    case PcKey::escape:
        return held.alt ? std::string() : characterText(27);
    case PcKey::tab:
        return held.alt || held.ctrl ? std::string()
               : held.shift()        ? extendedText(15)
                                     : characterText(9);
    case PcKey::backspace:
        return held.alt ? extendedText(14) : characterText(held.ctrl ? 127 : 8);
    case PcKey::keypadDivide:
        return held.alt || held.ctrl ? std::string() : characterText('/');
    case PcKey::keypadMultiply:
        return held.alt || held.ctrl ? std::string() : characterText('*');
    case PcKey::keypadMinus:
        return held.alt || held.ctrl ? std::string() : characterText('-');
    case PcKey::keypadPlus:
        return held.alt || held.ctrl ? std::string() : characterText('+');
    default:
        return {};
    }
}

} // namespace

// Relies on a to z being consecutive in PcKey: 'C' is lowered to 'c' and gives the key two after
// PcKey::a. Nothing checks the argument, so anything but a letter lands on some other value.
PcKey letterKey(char letter) {
    char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return static_cast<PcKey>(static_cast<int>(PcKey::a) + (lower - 'a'));
}
PcKey digitKey(int digit) {
    return static_cast<PcKey>(static_cast<int>(PcKey::digit0) + digit);
}
// Numbers start at 1, hence the - 1: number 1 gives f1 itself and 12 gives f12.
PcKey functionKey(int number) {
    return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
}
PcKey keypadDigitKey(int digit) {
    return static_cast<PcKey>(static_cast<int>(PcKey::keypad0) + digit);
}

std::string pcKeyText(PcKey key, HeldModifiers held, LockState locks) {
    if (PcKey twin = keypadTwin(key); twin != key) {
        // The arrow block is there to move: Num Lock, which turns the keypad into digits, leaves
        // it alone, so with Num Lock on the arrows still move and right Shift still copies.
        key = twin;
        // Changes only this function's copy, so the caller's Num Lock stays as it was. Shift still
        // counts afterwards: Shift with the left arrow gives '4', as on the keypad.
        locks.numLock = false;
    }
    if (inRange(key, PcKey::a, PcKey::z)) {
        return letterText(offset(key, PcKey::a), held, locks);
    }
    if (inRange(key, PcKey::digit0, PcKey::digit9)) {
        return digitText(offset(key, PcKey::digit0), held);
    }
    if (inRange(key, PcKey::minus, PcKey::slash)) {
        return punctuationText(punctuation[static_cast<std::size_t>(offset(key, PcKey::minus))],
                               held);
    }
    if (inRange(key, PcKey::f1, PcKey::f12)) {
        return functionKeyText(offset(key, PcKey::f1), held);
    }
    if (inRange(key, PcKey::keypad0, PcKey::keypadPeriod)) {
        return keypadText(keypad[static_cast<std::size_t>(offset(key, PcKey::keypad0))], held,
                          locks);
    }
    return controlKeyText(key, held);
}

// Each state has a bit of its own, so left Shift with Num Lock gives 2 + 32 = 34. All eight
// together make 255, which still fits the byte.
std::uint8_t pcShiftState(HeldModifiers held, LockState locks) {
    int bits = (held.rightShift ? 1 : 0) | (held.leftShift ? 2 : 0) | (held.ctrl ? 4 : 0) |
               (held.alt ? 8 : 0) | (locks.scrollLock ? 16 : 0) | (locks.numLock ? 32 : 0) |
               (locks.capsLock ? 64 : 0) | (locks.insert ? 128 : 0);
    return static_cast<std::uint8_t>(bits);
}

std::string pressPcKey(PcKey key, HeldModifiers held, LockState& locks) {
    switch (key) {
    case PcKey::numLock:
        locks.numLock = !locks.numLock;
        return {};
    case PcKey::capsLock:
        locks.capsLock = !locks.capsLock;
        return {};
    case PcKey::scrollLock:
        locks.scrollLock = !locks.scrollLock;
        return {};
    default:
        break;
    }
    std::string text = pcKeyText(key, held, locks);
    // The test is on the text and not on the key, so the Insert key and keypad 0 are treated
    // alike, and keypad 0 typing a digit leaves the Insert state alone.
    if (isKey(text, key::ins)) {
        locks.insert = !locks.insert;
    }
    return text;
}

bool TypeAheadBuffer::push(Key key) {
    // Empty text is refused because pop uses it to say that no key waits. When the buffer is full
    // the new key is dropped and the 15 older ones stay.
    if (key.text.empty() || keys_.size() >= capacity) {
        return false;
    }
    keys_.push_back(std::move(key));
    return true;
}

Key TypeAheadBuffer::pop() {
    if (keys_.empty()) {
        return {};
    }
    // The key is moved out first, since pop_front destroys the element at the front.
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

} // namespace varnok

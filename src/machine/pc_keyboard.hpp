#pragma once
// The PC keyboard as the editor knows it: which key text a key gives with the modifiers held and
// the locks set, the shift-key byte, and the type-ahead buffer of 15 keys. No device here: the
// window and the key scripts both translate their own key events through this model.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "machine/keyboard.hpp"

namespace varnok {

// Keys by their place on a US PC keyboard. The navigation block (insert .. right) is the
// separate arrow block; the keypad has its own keys.
enum class PcKey : std::uint8_t {
    none,
    // clang-format off
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    minus, equals, leftBracket, rightBracket, backslash, semicolon, apostrophe, grave, comma,
    period, slash,
    space, enter, escape, tab, backspace,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    insert, del, home, end, pageUp, pageDown, up, down, left, right,
    keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
    keypadPeriod, keypadDivide, keypadMultiply, keypadMinus, keypadPlus, keypadEnter,
    numLock, capsLock, scrollLock,
    // clang-format on
};

// 'a'..'z' (either case), '0'..'9', 1..12, 0..9.
PcKey letterKey(char letter);
PcKey digitKey(int digit);
PcKey functionKey(int number);
PcKey keypadDigitKey(int digit);

struct HeldModifiers {
    bool leftShift = false;
    bool rightShift = false;
    bool ctrl = false;
    bool alt = false;
    bool shift() const { return leftShift || rightShift; }
};

struct LockState {
    bool numLock = false;
    bool capsLock = false;
    bool scrollLock = false;
    bool insert = false;
};

// The key text: empty for a key that gives none, one character, or NUL and the scan code.
// Alt takes precedence over Ctrl, Ctrl over Shift, as on the PC.
std::string pcKeyText(PcKey key, HeldModifiers held, LockState locks);
// Bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll Lock, 5 Num Lock, 6 Caps Lock,
// 7 Insert.
std::uint8_t pcShiftState(HeldModifiers held, LockState locks);
// A key press: lock keys toggle their lock (and Ins, where it acts as Ins, the Insert state);
// returns the key text.
std::string pressPcKey(PcKey key, HeldModifiers held, LockState& locks);

// Keys waiting to be read, at most 15 as in the PC's buffer; a key that finds it full is lost.
class TypeAheadBuffer {
  public:
    static constexpr std::size_t capacity = 15;
    // False (and the key dropped) when the buffer is full or the key text is empty.
    bool push(Key key);
    // The oldest key, or one with empty text when none waits.
    Key pop();
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }

  private:
    std::deque<Key> keys_;
};

} // namespace varnok

/*
 * Turns SDL key events into the keys and modifier states of the PC keyboard model. An event's
 * scancode first gives a key by position, through arithmetic for runs of letters and digits and a
 * table for the rest. The layout's symbol may then replace that key with a letter. Nothing here
 * keeps state: each result depends on the arguments alone, so the functions can be called in any
 * order.
 */
#include "hosts/sdl/sdl_keys.hpp"

#include <array>
#include <utility>

namespace varnok::app {

namespace {

// Searched from the top, first match wins. Two scancodes may share a key, as both backslash
// positions do. The array size must keep step with the rows: too many rows will not compile, and
// too few leave zero-filled pairs at the end.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 61> scancodeKeys{{
    {SDL_SCANCODE_0, PcKey::digit0},
    {SDL_SCANCODE_MINUS, PcKey::minus},
    {SDL_SCANCODE_EQUALS, PcKey::equals},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::leftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::rightBracket},
    {SDL_SCANCODE_BACKSLASH, PcKey::backslash},
    {SDL_SCANCODE_NONUSHASH, PcKey::backslash},
    {SDL_SCANCODE_SEMICOLON, PcKey::semicolon},
    {SDL_SCANCODE_APOSTROPHE, PcKey::apostrophe},
    {SDL_SCANCODE_GRAVE, PcKey::grave},
    {SDL_SCANCODE_COMMA, PcKey::comma},
    {SDL_SCANCODE_PERIOD, PcKey::period},
    {SDL_SCANCODE_SLASH, PcKey::slash},
    {SDL_SCANCODE_SPACE, PcKey::space},
    {SDL_SCANCODE_RETURN, PcKey::enter},
    {SDL_SCANCODE_ESCAPE, PcKey::escape},
    {SDL_SCANCODE_TAB, PcKey::tab},
    {SDL_SCANCODE_BACKSPACE, PcKey::backspace},
    {SDL_SCANCODE_F1, PcKey::f1},
    {SDL_SCANCODE_F2, PcKey::f2},
    {SDL_SCANCODE_F3, PcKey::f3},
    {SDL_SCANCODE_F4, PcKey::f4},
    {SDL_SCANCODE_F5, PcKey::f5},
    {SDL_SCANCODE_F6, PcKey::f6},
    {SDL_SCANCODE_F7, PcKey::f7},
    {SDL_SCANCODE_F8, PcKey::f8},
    {SDL_SCANCODE_F9, PcKey::f9},
    {SDL_SCANCODE_F10, PcKey::f10},
    {SDL_SCANCODE_F11, PcKey::f11},
    {SDL_SCANCODE_F12, PcKey::f12},
    {SDL_SCANCODE_INSERT, PcKey::insert},
    {SDL_SCANCODE_DELETE, PcKey::del},
    {SDL_SCANCODE_HOME, PcKey::home},
    {SDL_SCANCODE_END, PcKey::end},
    {SDL_SCANCODE_PAGEUP, PcKey::pageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::pageDown},
    {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_DOWN, PcKey::down},
    {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right},
    {SDL_SCANCODE_KP_0, PcKey::keypad0},
    {SDL_SCANCODE_KP_1, PcKey::keypad1},
    {SDL_SCANCODE_KP_2, PcKey::keypad2},
    {SDL_SCANCODE_KP_3, PcKey::keypad3},
    {SDL_SCANCODE_KP_4, PcKey::keypad4},
    {SDL_SCANCODE_KP_5, PcKey::keypad5},
    {SDL_SCANCODE_KP_6, PcKey::keypad6},
    {SDL_SCANCODE_KP_7, PcKey::keypad7},
    {SDL_SCANCODE_KP_8, PcKey::keypad8},
    {SDL_SCANCODE_KP_9, PcKey::keypad9},
    {SDL_SCANCODE_KP_PERIOD, PcKey::keypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, PcKey::keypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, PcKey::keypadMultiply},
    {SDL_SCANCODE_KP_MINUS, PcKey::keypadMinus},
    {SDL_SCANCODE_KP_PLUS, PcKey::keypadPlus},
    {SDL_SCANCODE_KP_ENTER, PcKey::keypadEnter},
    {SDL_SCANCODE_NUMLOCKCLEAR, PcKey::numLock},
    {SDL_SCANCODE_CAPSLOCK, PcKey::capsLock},
    {SDL_SCANCODE_SCROLLLOCK, PcKey::scrollLock},
    {SDL_SCANCODE_NONUSBACKSLASH, PcKey::none}, // the extra key of ISO keyboards: text only
    {SDL_SCANCODE_UNKNOWN, PcKey::none},
}};

} // namespace

PcKey pcKeyOfScancode(SDL_Scancode scancode) {
    // SDL numbers A..Z and 1..9 consecutively.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // The offset from A picks the letter: SDL_SCANCODE_C is 2 past A, so 'a' + 2 gives 'c'.
        return letterKey(static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
    }
    // SDL numbers 0 after 9, so this sum would make it 10; the table handles 0 instead.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return digitKey(1 + (scancode - SDL_SCANCODE_1));
    }
    for (const auto& [code, key] : scancodeKeys) {
        if (code == scancode) {
            return key;
        }
    }
    return PcKey::none;
}

PcKey pcKeyOf(const SDL_Keysym& keysym) {
    PcKey byPosition = pcKeyOfScancode(keysym.scancode);
    // Relies on the order of PcKey's enumerators: moving one into or out of the span from a to
    // slash changes which keys the layout may rename.
    bool typingBlock = byPosition >= PcKey::a && byPosition <= PcKey::slash;
    // On a French AZERTY layout the key at the Q position has the symbol a, so it becomes
    // PcKey::a. A symbol outside a to z, such as a Cyrillic letter, leaves the key to its
    // position.
    if (typingBlock && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
        return letterKey(static_cast<char>('a' + (keysym.sym - SDLK_a)));
    }
    return byPosition;
}

// The two Shift keys stay apart, while KMOD_CTRL and KMOD_ALT each match either side's key. The
// values fill HeldModifiers by position, so their order must follow its fields.
HeldModifiers heldModifiers(Uint16 mod) {
    // AltGr on layouts that have it is KMOD_MODE, not Alt: it types characters.
    return {(mod & KMOD_LSHIFT) != 0, (mod & KMOD_RSHIFT) != 0, (mod & KMOD_CTRL) != 0,
            (mod & KMOD_ALT) != 0};
}

LockState lockState(Uint16 mod, bool insert) {
    return {(mod & KMOD_NUM) != 0, (mod & KMOD_CAPS) != 0, (mod & KMOD_SCROLL) != 0, insert};
}

// Shift does not matter here: A or Shift-A gives true, Ctrl-A or Alt-A false.
bool typesLayoutText(PcKey key, HeldModifiers held) {
    bool typingBlock = (key >= PcKey::a && key <= PcKey::slash) || key == PcKey::space;
    return typingBlock && !held.ctrl && !held.alt;
}

} // namespace varnok::app

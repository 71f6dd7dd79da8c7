/*
 * Translates a browser key press in two ways. Keys of the typing block give the character of the
 * user's own layout, while the others, and Ctrl or Alt combinations, go through the PC keyboard
 * model by their place. The caller's lock state is shared by both: it is corrected from the
 * keypad's digits first, then used and perhaps changed by the model.
 */
#include "engine/web_keys.hpp"

#include <array>
#include <utility>

#include "machine/code_page_437.hpp"

namespace varnok::app {

namespace {

// Keys with irregular names only; letters and digits follow a pattern that pcKeyOfCode works out.
// The array's size must be kept in step with its rows.
constexpr std::array<std::pair<std::string_view, PcKey>, 57> codeKeys{{
    {"Minus", PcKey::minus},
    {"Equal", PcKey::equals},
    {"BracketLeft", PcKey::leftBracket},
    {"BracketRight", PcKey::rightBracket},
    {"Backslash", PcKey::backslash},
    {"Semicolon", PcKey::semicolon},
    {"Quote", PcKey::apostrophe},
    {"Backquote", PcKey::grave},
    {"Comma", PcKey::comma},
    {"Period", PcKey::period},
    {"Slash", PcKey::slash},
    {"Space", PcKey::space},
    {"Enter", PcKey::enter},
    {"Escape", PcKey::escape},
    {"Tab", PcKey::tab},
    {"Backspace", PcKey::backspace},
    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
    {"Home", PcKey::home},
    {"End", PcKey::end},
    {"PageUp", PcKey::pageUp},
    {"PageDown", PcKey::pageDown},
    {"ArrowUp", PcKey::up},
    {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},
    {"Numpad0", PcKey::keypad0},
    {"Numpad1", PcKey::keypad1},
    {"Numpad2", PcKey::keypad2},
    {"Numpad3", PcKey::keypad3},
    {"Numpad4", PcKey::keypad4},
    {"Numpad5", PcKey::keypad5},
    {"Numpad6", PcKey::keypad6},
    {"Numpad7", PcKey::keypad7},
    {"Numpad8", PcKey::keypad8},
    {"Numpad9", PcKey::keypad9},
    {"NumpadDecimal", PcKey::keypadPeriod},
    {"NumpadDivide", PcKey::keypadDivide},
    {"NumpadMultiply", PcKey::keypadMultiply},
    {"NumpadSubtract", PcKey::keypadMinus},
    {"NumpadAdd", PcKey::keypadPlus},
    {"NumpadEnter", PcKey::keypadEnter},
    {"NumLock", PcKey::numLock},
    {"CapsLock", PcKey::capsLock},
    {"ScrollLock", PcKey::scrollLock},
    {"F1", PcKey::f1},
    {"F2", PcKey::f2},
    {"F3", PcKey::f3},
    {"F4", PcKey::f4},
    {"F5", PcKey::f5},
    {"F6", PcKey::f6},
    {"F7", PcKey::f7},
    {"F8", PcKey::f8},
    {"F9", PcKey::f9},
    {"F10", PcKey::f10},
    {"F11", PcKey::f11},
    {"F12", PcKey::f12},
}};

// Relies on the order of PcKey: whatever stands between a and slash counts as typing block.
bool isTypingBlock(PcKey key) {
    return (key >= PcKey::a && key <= PcKey::slash) || key == PcKey::space;
}

// A single character of the user's layout ("a", "ä", "4"), not a key name ("Enter").
bool isOneCharacter(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(key[0]);
    // The first UTF-8 byte tells how long the character is. "ä" starts with 0xC3, so 2 bytes are
    // expected and 2 are there; "Enter" starts with a 1-byte letter but has 5, so it is a key
    // name.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

bool isLetter(std::string_view key) {
    return key.size() == 1 &&
           ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
}

} // namespace

// The length is tested before a character is indexed, so short or empty codes fall through to the
// table and end as none.
PcKey pcKeyOfCode(std::string_view code) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return letterKey(code[3]);
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return digitKey(code[5] - '0');
    }
    for (const auto& [name, key] : codeKeys) {
        if (name == code) {
            return key;
        }
    }
    return PcKey::none;
}

std::optional<Key> translateBrowserKey(const BrowserKeyEvent& event, LockState& locks) {
    PcKey key = pcKeyOfCode(event.code);
    const HeldModifiers held = event.held;
    if (key == PcKey::none) {
        // A key the PC lacked (the extra key of ISO keyboards) may still type a character.
        if (!held.ctrl && !held.alt && isOneCharacter(event.key)) {
            return Key{cp437FromUtf8(event.key), pcShiftState(held, locks)};
        }
        return std::nullopt;
    }
    // Keypad 4 arrives as "4" with Num Lock on and as "ArrowLeft" with it off. Shift can reverse
    // that, so with Shift held the lock is left as it was.
    if (key >= PcKey::keypad0 && key <= PcKey::keypadPeriod && !held.shift()) {
        const char typed = event.key.size() == 1 ? event.key[0] : '\0';
        locks.numLock = (typed >= '0' && typed <= '9') || typed == '.' || typed == ',';
    }
    if (isTypingBlock(key)) {
        // AltGr comes as Ctrl and Alt together; what it types is the layout's character.
        const bool altGr = held.ctrl && held.alt && !isLetter(event.key);
        if (((!held.ctrl && !held.alt) || altGr) && isOneCharacter(event.key)) {
            // The character of the user's layout, as typed.
            return Key{cp437FromUtf8(event.key), pcShiftState(held, locks)};
        }
        if (isLetter(event.key)) {
            key = letterKey(event.key[0]); // Ctrl-A is the key labelled A
        }
    }
    // Comes before pcShiftState because a lock key changes the locks here, even when it gives no
    // text.
    std::string text = pressPcKey(key, held, locks);
    if (text.empty()) {
        return std::nullopt;
    }
    return Key{std::move(text), pcShiftState(held, locks)};
}

} // namespace varnok::app

#pragma once
// The browser's key events in the terms of the PC keyboard model: a key by its place
// (KeyboardEvent.code) and, for the typing block, the character the user's layout gives
// (KeyboardEvent.key). Plain strings in, so it builds and is tested without a browser.

#include <optional>
#include <string>
#include <string_view>

#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

struct BrowserKeyEvent {
    std::string code; // "KeyA", "Numpad4", "ShiftRight", ...
    std::string key;  // "a", "4", "ArrowLeft", ...
    HeldModifiers held;
};

// The PC key at a place named by KeyboardEvent.code; none for keys the PC keyboard lacked.
PcKey pcKeyOfCode(std::string_view code);

// A key press as the editor reads it, or none for a key that gives no text (a modifier, a key
// the PC lacked that types nothing). Lock keys toggle the locks; the keypad's digits tell
// whether the machine's Num Lock is on, which the model then follows.
std::optional<Key> translateBrowserKey(const BrowserKeyEvent& event, LockState& locks);

} // namespace varnok::app

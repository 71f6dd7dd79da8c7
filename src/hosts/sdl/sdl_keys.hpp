#pragma once
// SDL's key events in the terms of the PC keyboard model.

#include <SDL.h>

#include "machine/pc_keyboard.hpp"

namespace varnok::app {

// The PC key at a physical key position; none for keys the PC keyboard did not have.
PcKey pcKeyOfScancode(SDL_Scancode scancode);
// The PC key of a key event: a letter as the user's layout names it (so Ctrl-A is the key
// labelled A), every other key by its position.
PcKey pcKeyOf(const SDL_Keysym& keysym);
HeldModifiers heldModifiers(Uint16 mod);
// Num Lock, Caps Lock and Scroll Lock as SDL tracks them; Insert is the caller's.
LockState lockState(Uint16 mod, bool insert);
// Keys of the typing block whose character follows the user's layout: their text comes from
// text input, not from the model.
bool typesLayoutText(PcKey key, HeldModifiers held);

} // namespace varnok::app

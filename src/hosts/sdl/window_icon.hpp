#pragma once
// The window's own icon: the desktop icon's picture, built into the program so a window shows it
// wherever the program runs from.

#include <SDL.h>

namespace varnok {

// Sets the icon; a window manager that shows none simply ignores it.
void setWindowIcon(SDL_Window* window);

} // namespace varnok

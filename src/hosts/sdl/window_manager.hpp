#pragma once
// Whether a window manager runs on the window's display: without one a full-screen request
// changes nothing on the display, so the window has to cover it itself.

#include <SDL.h>

namespace varnok::app {

bool windowManagerRuns(SDL_Window* window);

} // namespace varnok::app

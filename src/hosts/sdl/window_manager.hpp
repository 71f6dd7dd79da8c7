#pragma once
// Whether a window manager runs on the window's display: without one a full-screen request
// changes nothing on the display, so the window has to cover it itself.

#include <SDL.h>

namespace varnok::app {

bool windowManagerRuns(SDL_Window* window);

// Waiting for the window's X display directly. SDL's own wait sends itself a wake-up through
// the X server for every event it takes while it waits: a round trip to the server for each key
// pressed and released. Other video drivers are waited for through SDL.
class DisplayWait {
  public:
    explicit DisplayWait(SDL_Window* window);
    bool available() const { return socket_ >= 0; }
    // Sends what is buffered for the display, then sleeps until it has something to read or
    // the timeout passes (in milliseconds; negative: none); at once when events were read
    // already. SDL's queue must be empty: the next pump takes what came.
    void wait(int timeoutMs) const;

  private:
    void* display_ = nullptr;
    int socket_ = -1;
};

} // namespace varnok::app

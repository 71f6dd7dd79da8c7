#pragma once
// The SDL window that shows the screen. It draws into the window's own surface and sends the
// display only the cells that changed, so a blinking cursor costs almost nothing.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/sdl/window_front_end.hpp"
#include "app/window_frame.hpp"
#include "app/window_layout.hpp"
#include "platform/screen.hpp"

namespace varnok::app {

class SdlWindow {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the screen, with the text cursor when cursorOn. Only what differs from the last
    // call is drawn, unless everything must be (after a resize or an expose).
    void present(const Screen& screen, bool cursorOn, bool everything);
    void toggleFullscreen();
    void setTitle(const std::string& utf8);

  private:
    PixelArea cursorCell(const Screen& screen) const;
    void draw(SDL_Surface* surface, const Screen& screen, const std::vector<PixelArea>& areas,
              const PixelArea& cursor);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    ShownFrame shown_;
    ScreenMode shownMode_ = ScreenMode::graphics;
    Placement placement_;
    FrameMap map_;
    PixelArea shownCursor_;
    bool drawnOnce_ = false;
};

} // namespace varnok::app

#pragma once
// The SDL window that shows the screen. It draws into the window's own surface and sends the
// display only the rectangle that changed, so a blinking cursor costs almost nothing.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/sdl/window_front_end.hpp"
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
    struct Area {
        int left = 0;
        int top = 0;
        int right = -1; // inclusive; right < left: empty
        int bottom = -1;
        bool empty() const { return right < left || bottom < top; }
        void add(const Area& other);
    };

    Area changedArea(const Screen& screen) const;
    Area cursorCell(const Screen& screen) const;
    void draw(SDL_Surface* surface, const Screen& screen, const Area& area, bool cursorOn);
    SDL_Rect windowRect(const Screen& screen, const Area& area) const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    std::array<std::uint8_t, Screen::maxWidth * Screen::height> shown_{};
    ScreenMode shownMode_ = ScreenMode::graphics;
    Placement placement_;
    Area shownCursor_;
    bool drawnOnce_ = false;
};

} // namespace varnok::app

#pragma once
// The SDL window that shows the screen. It draws into the window's own surface and sends the
// display only the cells that changed, so a blinking cursor costs almost nothing.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/panel_picture.hpp"
#include "engine/pointer_input.hpp"

#include "engine/window_frame.hpp"
#include "engine/window_front_end.hpp"
#include "engine/window_layout.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

class SdlWindow {
  public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the screen, with the text cursor when cursorOn, and the panel. Only what differs
    // from the last call is drawn, unless everything must be (after a resize or an expose).
    enum class Drawn { nothing, part, whole };
    Drawn present(const Screen& screen, bool cursorOn, bool everything, const PanelModel& panel);
    void toggleFullscreen();
    void togglePanel();
    void setTitle(const std::string& utf8);

    // Where the screen was drawn last.
    const Placement& placement() const { return placement_; }
    // The graphics screen's pixel under a window point, if the screen shows there.
    std::optional<ScreenPoint> screenPointAt(int x, int y) const;
    // The palette entry of the panel under a window point.
    std::optional<int> panelEntryAt(int x, int y) const;

  private:
    void drawPanel(SDL_Surface* surface, const PanelModel& panel);
    // Without a window manager a full-screen request changes nothing on the display: the
    // window then covers the display itself, borderless.
    void coverDisplay();
    void uncoverDisplay();
    bool fullscreen() const;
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
    bool panelWanted_ = true;
    WindowLayout layout_;
    PanelPicture shownPanel_;
    PanelModel shownModel_;
    bool covering_ = false; // full screen by covering the display ourselves
    SDL_Rect windowed_{};   // where the window was before it covered the display
    SDL_Cursor* cursor_ = nullptr;
};

} // namespace varnok::app

#pragma once
// The SDL window that shows the screen and the panel. It draws into the window's own surface and
// sends the display only what changed: the cells of the screen that changed, the outlines over
// the picture where they moved, the panel when its frame differs; so a blinking cursor costs
// almost nothing.

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/panel_layout.hpp"
#include "engine/pointer_input.hpp"
#include "engine/window_frame.hpp"
#include "engine/window_front_end.hpp"
#include "engine/window_layout.hpp"
#include "hosts/sdl/imgui_panel.hpp"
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

    SDL_Window* sdlWindow() const { return window_; }
    // Where the screen was drawn last.
    const Placement& placement() const { return placement_; }
    // The graphics screen's pixel under a window point, if the screen shows there.
    std::optional<ScreenPoint> screenPointAt(int x, int y) const;
    // Whether the panel shows at a window point.
    bool panelAt(int x, int y) const;
    // The pointer's shape for where it is: a cross over the picture, an arrow elsewhere.
    void pointerShapeAt(int x, int y);
    ImguiPanel& panel();
    // Whether the panel is to show (it may not fit the window).
    bool panelWanted() const { return panelWanted_; }
    // Whether ImGui's panel was made yet (its first frame comes after the picture's).
    bool panelMade() const { return panel_ != nullptr; }
    bool panelWantsFrame() const {
        return layout_.side != PanelSide::none &&
               (panelOwed_ || (panel_ != nullptr && panel_->wantsFrame()));
    }

  private:
    // Without a window manager a full-screen request changes nothing on the display: the
    // window then covers the display itself, borderless.
    void coverDisplay();
    void uncoverDisplay();
    bool fullscreen() const;
    PixelArea cursorCell(const Screen& screen) const;
    bool relayout(const SDL_Surface& surface, const Screen& screen, bool everything);
    void draw(SDL_Surface* surface, const Screen& screen, const std::vector<PixelArea>& areas,
              const PixelArea& cursor);
    using Outlines = std::array<PixelArea, 2>; // the hover, then the drag; empty: none
    static Outlines outlinesOf(const Screen& screen, const PanelModel& panel);
    std::vector<PixelArea> areasToDraw(const Screen& screen, const PixelArea& cursor,
                                       const Outlines& outlines) const;
    void drawOutlines(SDL_Surface* surface, const Outlines& outlines,
                      std::vector<SDL_Rect>& rects) const;

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<ImguiPanel> panel_;
    ShownFrame shown_;
    ScreenMode shownMode_ = ScreenMode::graphics;
    Placement placement_;
    FrameMap map_;
    PixelArea shownCursor_;
    Outlines shownOutlines_;
    bool drawnOnce_ = false;
    bool panelOwed_ = false; // the first frame showed the picture alone
    bool panelWanted_ = true;
    double desktop_ = 1.0; // the desktop's scale, looked at when the window changes
    WindowLayout layout_;
    std::uint64_t shownModel_ = 0; // the revision of the panel model drawn
    bool covering_ = false;        // full screen by covering the display ourselves
    SDL_Rect windowed_{};          // where the window was before it covered the display
    SDL_Cursor* cross_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool crossShown_ = true;
};

} // namespace varnok::app

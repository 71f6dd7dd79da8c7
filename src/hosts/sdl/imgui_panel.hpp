#pragma once
// The panel drawn with Dear ImGui into a surface of its own through a software SDL_Renderer (no
// GL), copied into the window's surface where the panel stands. A frame is made only when the
// model, the panel's size or the pointer over it changed, and then again while ImGui settles
// (a hover, a popup); a frame whose drawing equals the last is not drawn at all, and one that
// changes only the readout's words lays out and draws just those (panel_readout_alone.hpp).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/palettes.hpp"
#include "engine/panel_layout.hpp"
#include "engine/panel_model.hpp"
#include "hosts/sdl/panel_actions.hpp"
#include "hosts/sdl/panel_damage.hpp"
#include "hosts/sdl/panel_readout_alone.hpp"
#include "hosts/sdl/panel_strips.hpp"

struct ImGuiContext;

namespace varnok::app {

class ImguiPanel {
  public:
    ImguiPanel(SDL_Window* window, const Palette& colours);
    ~ImguiPanel();
    ImguiPanel(const ImguiPanel&) = delete;
    ImguiPanel& operator=(const ImguiPanel&) = delete;

    // The pointer in window pixels (none: it left the window); buttons and the wheel over the
    // panel. Each asks for frames until the panel settles.
    void pointerAt(std::optional<SDL_Point> at);
    void button(int which, bool down);
    void wheel(float notches);
    // A keyboard event, for an ImGui text field with the focus; false: the panel has none.
    bool keyboard(const SDL_Event& event);
    // Whether a frame is owed (the pointer moved, a click, a popup settling).
    bool wantsFrame() const { return settling_ > 0; }

    // Makes a frame for the model where the layout puts the panel and, if it differs from the
    // one shown, draws into the window's surface what changed; the window rectangle drawn, if
    // any. `changed`: the model is not the last one drawn; `everything`: the surface was
    // cleared, so it is drawn whole even if unchanged.
    std::optional<SDL_Rect> draw(SDL_Surface* window, const WindowLayout& layout,
                                 const PanelModel& model, bool changed, bool everything);
    // What the clicks of the frames made asked for, once.
    std::vector<PanelAction> takeClicks();
    // The clickable things of the last frame, in window pixels.
    const std::vector<PanelTarget>& targets() const { return actions_.targets; }

  private:
    void fitSurface(SDL_Surface* window, const Placement& panel);
    void fitFont(int pixels);
    void frame(const WindowLayout& layout, const PanelModel& model);
    std::optional<SDL_Rect> drawWhole(SDL_Surface* window, const WindowLayout& layout,
                                      const PanelModel& model, bool changed, bool everything);
    bool inReadout(const SDL_Rect& box) const;
    bool pointerOnPanel(const WindowLayout& layout) const;
    bool sameOutsideLaidOut(const PanelModel& model) const;
    bool readoutAloneMayDo(const WindowLayout& layout, const PanelModel& model) const;
    ImDrawData* readoutFrame(const WindowLayout& layout, const PanelModel& model,
                             ReadoutPlace& now);
    bool drawReadoutAlone(SDL_Surface* window, const WindowLayout& layout, const PanelModel& model,
                          std::optional<SDL_Rect>& drawn);
    void render(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                const SDL_Rect& area);
    void renderClipped(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                       const SDL_Rect& area);
    void renderStrip(ImDrawData& data, SDL_Surface* window, const Placement& panel,
                     const SDL_Rect& area);
    void copyToWindow(SDL_Surface* window, const Placement& panel, const SDL_Rect& area);

    Palette colours_;
    ImGuiContext* context_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int fontPixels_ = 0;
    Placement placed_;
    std::optional<SDL_Point> pointer_;
    std::array<bool, 2> held_{};    // a button pressed on the panel and still held
    std::array<bool, 2> clicked_{}; // pressed since the last frame, however short
    float wheel_ = 0;
    int settling_ = 0;
    int extraFrames_ = 0;       // frames drawn since the last event only because the last changed
    bool buttonsMoved_ = false; // a press or release the next frame has to see
    bool fontMissingTold_ = false;
    std::uint64_t shownHash_ = 0;
    DrawnFrame shown_; // what the last frame drawn drew, to find what the next changes
    // The readout laid out alone: its own context (sharing the font), where the readout shown
    // stands, the model of the last frame of the whole panel, and the panel pixels the readout
    // alone drew since, which that frame's draw lists no longer tell.
    ImGuiContext* readoutContext_ = nullptr;
    ReadoutPlace readoutPlace_;
    std::optional<PanelModel> laidOut_;
    std::optional<SDL_Rect> stale_;
    PanelActions actions_;
    PanelStrips strips_; // the readout's areas drawn alone, by what they drew
};

} // namespace varnok::app

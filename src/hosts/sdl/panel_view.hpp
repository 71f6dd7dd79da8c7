#pragma once
// The panel's widgets, drawn with Dear ImGui from the panel model: the drawing and its mode, the
// recovery offer, the question asked with its files, the readout under the pointer and the
// cursor, the notices, the palette group and the turn controls, the key list. Inside an ImGui
// frame, in a window the size of the panel; knows no SDL.

#include <array>

#include "engine/palettes.hpp"
#include "engine/panel_model.hpp"
#include "hosts/sdl/panel_actions.hpp"

namespace varnok::app {

struct PanelLook {
    Palette colours{}; // the screen's four colours: symbols are drawn in them
    float width = 0;   // the panel's size in window pixels
    float height = 0;
    float text = 15;         // the font size
    bool twoColumns = false; // the key list beside the rest (a wide panel below the picture)
};

struct ReadoutPlace;

// Draws the whole panel and appends what a click on it asks for; with `readout`, notes where the
// readout stands.
void showPanel(const PanelModel& model, const PanelLook& look, PanelActions& actions,
               ReadoutPlace* readout = nullptr);

} // namespace varnok::app

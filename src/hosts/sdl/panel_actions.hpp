#pragma once
// What a click on the window's panel asks for: keys typed as the user would type them, or a
// palette entry chosen. The panel's widgets collect them, and where each clickable thing is
// (for the window tests' log); the host hands the clicks to the engine.

#include <string>
#include <vector>

#include "machine/keyboard.hpp"

namespace varnok::app {

struct PanelAction {
    std::vector<Key> keys;
    int paletteEntry = -1; // >= 0: this entry of the palette group was clicked
};

// A clickable thing of the frame: its text and its rectangle in the panel's pixels.
struct PanelTarget {
    std::string label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PanelTarget&, const PanelTarget&) = default;
};

struct PanelActions {
    std::vector<PanelAction> clicked;
    std::vector<PanelTarget> targets;
    void click(std::vector<Key> keys) { clicked.push_back({std::move(keys), -1}); }
};

} // namespace varnok::app

#pragma once
// What a click on the window's panel asks for: keys typed as the user would type them, or a
// palette entry chosen. The panel's widgets collect them; the host hands them to the engine.

#include <vector>

#include "machine/keyboard.hpp"

namespace varnok::app {

struct PanelAction {
    std::vector<Key> keys;
    int paletteEntry = -1; // >= 0: this entry of the palette group was clicked
};

using PanelActions = std::vector<PanelAction>;

} // namespace varnok::app

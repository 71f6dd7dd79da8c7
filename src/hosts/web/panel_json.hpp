#pragma once
// The side panel as the page's JavaScript reads it: the panel model in JSON, its code-page texts
// in UTF-8, with the colours the symbols are shown in.

#include <string>

#include "engine/palettes.hpp"
#include "engine/panel_model.hpp"

namespace varnok::app {

std::string panelJson(const PanelModel& panel, const Palette& colours);

} // namespace varnok::app

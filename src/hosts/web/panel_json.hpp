#pragma once
// The side panel as the page's JavaScript reads it: the panel model in JSON, its code-page texts
// in UTF-8, with the colours the symbols are shown in. The panel goes in sections, so that the
// page is sent, and draws again, only the parts that changed: a pointer move changes the readout
// alone. Keys travel as their code-page bytes and shift state, both ways: a click on the page
// sends back the keys its entry carries.

#include <string>
#include <vector>

#include "engine/palettes.hpp"
#include "engine/panel_model.hpp"
#include "machine/keyboard.hpp"

namespace varnok::app {

// One part of the panel: its name in the page's object and its JSON value.
struct PanelSection {
    std::string name;
    std::string json;
    friend bool operator==(const PanelSection&, const PanelSection&) = default;
};

// drawing, colours, symbols, keys, readout, question, notices, offer, ending: always these, in
// this order.
std::vector<PanelSection> panelSections(const PanelModel& panel, const Palette& colours);

// A JSON object of the sections of `now` that differ from `shown` (all of them when `shown` is
// empty); empty when none differs.
std::string changedSections(const std::vector<PanelSection>& shown,
                            const std::vector<PanelSection>& now);

// The whole panel as one object.
std::string panelJson(const PanelModel& panel, const Palette& colours);

// The keys of a click as the page sends them: "B.B/S B/S ..." with each key's bytes in decimal
// and its shift state. Nothing at all when any part of it is not so.
std::vector<Key> keysFromPage(const std::string& text);

} // namespace varnok::app

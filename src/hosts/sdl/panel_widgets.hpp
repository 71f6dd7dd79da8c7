#pragma once
// The small widgets the panel's sections share: its colours, headings, framed boxes, clickable
// lines that send keys and symbols drawn from their pixels.

#include <imgui.h>

#include <string>
#include <vector>

#include "hosts/sdl/panel_view.hpp"

namespace varnok::app::panel {

// The model's code-page texts as ImGui takes them.
std::string utf8(const std::string& cp437);
ImU32 colourOf(const Colour& colour);
// The screen's colours by number, for the panel's text (1 cyan, 2 magenta, 3 white by default).
ImVec4 textColour(const PanelLook& look, int number);

void heading(const PanelLook& look, const std::string& text);
void wrapped(const std::string& utf8Text);

// A group of widgets with a frame drawn round it once it is done.
void beginBox(const char* id);
void endBox(ImU32 frame);

// Notes the last item as a clickable thing of the frame, where it shows.
void target(PanelActions& actions, const std::string& label);

// A button that sends keys when clicked; without keys it only tells. Its target is named
// `named`, or its label.
void keysButton(const std::string& label, const std::vector<Key>& keys, PanelActions& actions,
                const std::string& named = {});

// A symbol as the screen would draw it, `pixel` window pixels a glyph pixel, at the cursor.
void symbolPicture(const PanelSymbol& symbol, const PanelLook& look, float pixel);
// The symbols in rows as wide as the panel; with `chosen`, each is a button (its tooltip from
// `tip`) and a click chooses that entry.
using SymbolTip = std::string (*)(const PanelSymbol& symbol);
void symbolGrid(const std::vector<PanelSymbol>& symbols, const PanelLook& look, SymbolTip tip,
                PanelActions* chosen);

// The sections, in their files.
void showOffer(const PanelModel& model, const PanelLook& look, PanelActions& actions);
void showQuestion(const PanelQuestion& question, const PanelLook& look, PanelActions& actions);
void showReadout(const PanelModel& model, const PanelLook& look);
void showPalette(const PanelModel& model, const PanelLook& look, PanelActions& actions);
void showKeys(const PanelModel& model, const PanelLook& look, PanelActions& actions);

} // namespace varnok::app::panel

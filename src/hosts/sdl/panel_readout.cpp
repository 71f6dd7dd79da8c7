// What is under the pointer and the cursor, the palette group as pictures (a click chooses an
// entry) and the turn controls, which send the keys that turn and place the symbols.

#include <array>

#include "hosts/sdl/panel_widgets.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app::panel {

namespace {

std::string cellText(const PanelCell& cell) {
    std::string text = "column " + std::to_string(cell.column) + ", row " +
                       std::to_string(cell.row) + ", glyph " + std::to_string(cell.glyph);
    return cell.name.empty() ? text : text + " " + utf8(cell.name);
}

void readoutLine(const PanelLook& look, const char* label, const std::string& text) {
    ImGui::TextColored(textColour(look, 1), "%s", label);
    ImGui::SameLine();
    wrapped(text);
}

std::string paletteTip(const PanelSymbol& symbol) {
    const std::string name = symbol.name.empty() ? "no name" : utf8(symbol.name);
    return name + " (glyph " + std::to_string(symbol.glyph) +
           ")\nclick: select it; Enter places it, Alt-R turns it in place";
}

// An Alt key as the keyboard sends it.
Key altKey(char letter) {
    const HeldModifiers held{false, false, false, true};
    LockState locks;
    return {pressPcKey(letterKey(letter), held, locks), pcShiftState(held, locks)};
}

struct TurnControl {
    char letter;
    const char* label;
};
constexpr std::array<TurnControl, 5> turnControls{{{'r', "Alt-R turn"},
                                                   {'w', "Alt-W wire"},
                                                   {'e', "Alt-E corner"},
                                                   {'t', "Alt-T tee"},
                                                   {'g', "Alt-G ground"}}};

void showTurns(const PanelReadout& readout, const PanelLook& look, PanelActions& actions) {
    readoutLine(look, "turn",
                std::to_string(readout.turn) + ", the next " +
                    std::to_string((readout.turn + 1) % 4) + " (Ctrl+wheel turns)");
    float used = 0;
    for (const TurnControl& control : turnControls) {
        const float width = ImGui::CalcTextSize(control.label).x +
                            2 * ImGui::GetStyle().FramePadding.x + ImGui::GetStyle().ItemSpacing.x;
        if (used > 0 && used + width <= ImGui::GetContentRegionAvail().x) {
            ImGui::SameLine();
        } else {
            used = 0;
        }
        used += width;
        keysButton(control.label, {altKey(control.letter)}, actions);
    }
}

} // namespace

// The pointer's line stays while the pointer is off the picture, so that nothing of the panel
// moves away from a pointer coming to it.
void showReadout(const PanelModel& model, const PanelLook& look) {
    const PanelReadout& r = model.readout;
    if (!model.started) {
        return;
    }
    ImGui::Spacing();
    readoutLine(look, "pointer", r.pointerCell ? cellText(*r.pointerCell) : "not on the picture");
    // The bit-mapped modes keep a line for the glyph pixel under the pointer.
    if (r.glyphPixel || r.tellsPixel) {
        readoutLine(look, "pixel",
                    r.glyphPixel ? "x " + std::to_string(r.glyphPixel->x) + ", y " +
                                       std::to_string(r.glyphPixel->y)
                                 : std::string("none under the pointer"));
    }
    if (r.cursorCell) {
        readoutLine(look, "cursor", cellText(*r.cursorCell));
    }
    if (r.selectedGlyph != 0) {
        readoutLine(look, "symbol",
                    "glyph " + std::to_string(r.selectedGlyph) +
                        (r.selectedName.empty() ? "" : " " + utf8(r.selectedName)));
    }
}

void showPalette(const PanelModel& model, const PanelLook& look, PanelActions& actions) {
    if (!model.started || model.symbols.empty()) {
        return;
    }
    ImGui::Spacing();
    heading(look, "palette group " + std::to_string(model.paletteGroup));
    symbolGrid(model.symbols, look, paletteTip, &actions);
    if (model.readout.turns) {
        showTurns(model.readout, look, actions);
    }
}

} // namespace varnok::app::panel

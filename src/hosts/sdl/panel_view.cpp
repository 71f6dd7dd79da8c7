/*
 * Lays out the whole panel afresh for one ImGui frame, choosing from the model which sections
 * appear. showPanel opens a window that covers the panel and places the sections and the key list,
 * one under the other or side by side. Clicks are gathered in the caller's actions, and a caller
 * that wants the readout's place gets it noted on the way.
 */
#include "hosts/sdl/panel_view.hpp"

#include <imgui.h>

#include "hosts/sdl/panel_readout_alone.hpp"
#include "hosts/sdl/panel_widgets.hpp"

namespace varnok::app {

namespace {

using namespace panel;

// Number 3 named A gives: drawing 3 "A"; without a name, just: drawing 3.
std::string drawingLine(const PanelModel& model) {
    if (!model.started) {
        return "VARNOK";
    }
    std::string line = "drawing " + std::to_string(model.drawingNumber);
    if (!model.drawingName.empty()) {
        line += " \"" + model.drawingName + "\"";
    }
    return line;
}

void showHeader(const PanelModel& model, const PanelLook& look) {
    ImGui::TextUnformatted(utf8(drawingLine(model)).c_str());
    if (model.started && model.unsaved) {
        ImGui::SameLine();
        ImGui::TextColored(textColour(look, 2), "* not saved");
    }
    ImGui::PushStyleColor(ImGuiCol_Text, textColour(look, 1));
    wrapped(utf8(model.mode));
    ImGui::PopStyleColor();
}

void showNotices(const PanelModel& model, const PanelLook& look) {
    if (model.notices.empty()) {
        return;
    }
    ImGui::Spacing();
    heading(look, "notices, newest first");
    for (const std::string& notice : model.notices) {
        wrapped(utf8(notice));
    }
}

void showEnding(const PanelModel& model, const PanelLook& look) {
    // Both are tested so that an ending with nothing unsaved shows no empty box.
    if (!model.ending || model.unsavedDrawings.empty()) {
        return;
    }
    ImGui::Spacing();
    beginBox("ending");
    ImGui::TextColored(textColour(look, 2), "not saved:");
    for (const std::string& drawing : model.unsavedDrawings) {
        wrapped(utf8(drawing));
    }
    endBox(colourOf(look.colours[2]));
}

// Everything but the key list, top to bottom.
void showSections(const PanelModel& model, const PanelLook& look, PanelActions& actions,
                  ReadoutPlace* readout) {
    showHeader(model, look);
    showOffer(model, look, actions);
    showEnding(model, look);
    if (model.question) {
        showQuestion(*model.question, look, actions);
    }
    if (readout != nullptr) {
        // The two calls must enclose showReadout alone: whatever else was drawn between them would
        // count as the readout's.
        const ReadoutMark mark = readoutBegins(*readout);
        showReadout(model, look);
        readoutEnds(mark, *readout);
    } else {
        showReadout(model, look);
    }
    showNotices(model, look);
    showPalette(model, look, actions);
}

constexpr ImGuiWindowFlags panelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav;

} // namespace

void showPanel(const PanelModel& model, const PanelLook& look, PanelActions& actions,
               ReadoutPlace* readout) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({look.width, look.height});
    // The panel scrolls as a whole only when even a short key list leaves no room. The layout's
    // margin is already round it; its tooltips and menus keep their padding.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // NoDecoration includes NoScrollbar, so that bit is taken out again here to let the scrollbar
    // appear.
    ImGui::Begin("panel", nullptr, panelFlags & ~ImGuiWindowFlags_NoScrollbar);
    // Begin has already read the padding, so it is popped before anything inside is laid out.
    ImGui::PopStyleVar();
    if (look.twoColumns) {
        // The gap between the columns comes off first: 810 wide with a spacing of 10 gives 400
        // each.
        const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
        // A height of 0 takes all that is left. The child is a window of its own, so here the
        // readout is drawn in its draw list and clip.
        ImGui::BeginChild("sections", {half, 0}, false, ImGuiWindowFlags_NoNav);
        showSections(model, look, actions, readout);
        ImGui::EndChild();
        ImGui::SameLine();
        // The group keeps every line of the key list at the right column's left edge; without it,
        // the second line would return to the window's left.
        ImGui::BeginGroup();
        showKeys(model, look, actions);
        ImGui::EndGroup();
    } else {
        showSections(model, look, actions, readout);
        showKeys(model, look, actions);
    }
    ImGui::End();
}

} // namespace varnok::app

// The key list: every key of the mode, a line each; a click on a line sends its keys, or opens a
// menu of its choices (Alt-1 to Alt-8 and the like). It scrolls inside the panel where it does
// not fit.

#include <algorithm>

#include "hosts/sdl/panel_widgets.hpp"

namespace varnok::app::panel {

namespace {

void keyLine(const PanelKey& entry, int index, PanelActions& actions) {
    const std::string line = utf8(entry.line);
    if (entry.choices.empty()) {
        ImGui::TextUnformatted(line.c_str());
        return;
    }
    ImGui::PushID(index);
    if (ImGui::Selectable(line.c_str())) {
        if (entry.choices.size() == 1) {
            actions.click(entry.choices.front().keys);
        } else {
            ImGui::OpenPopup("choices");
        }
    }
    target(actions, line);
    if (entry.choices.size() > 1 && ImGui::BeginPopup("choices")) {
        for (const PanelKeyChoice& choice : entry.choices) {
            if (ImGui::Selectable(utf8(choice.label).c_str())) {
                actions.click(choice.keys);
            }
            target(actions, utf8(choice.label));
        }
        ImGui::EndPopup();
    }
    ImGui::PopID();
}

} // namespace

void showKeys(const PanelModel& model, const PanelLook& look, PanelActions& actions) {
    if (model.keys.empty()) {
        return;
    }
    ImGui::Spacing();
    heading(look, "keys (a click sends them)");
    // At least six lines, else what is left of the panel.
    const float least = 6 * ImGui::GetTextLineHeightWithSpacing();
    const float height = std::max(least, ImGui::GetContentRegionAvail().y);
    ImGui::BeginChild("keys", {0, height}, false, ImGuiWindowFlags_NoNav);
    for (std::size_t i = 0; i < model.keys.size(); ++i) {
        keyLine(model.keys[i], static_cast<int>(i), actions);
    }
    ImGui::EndChild();
}

} // namespace varnok::app::panel

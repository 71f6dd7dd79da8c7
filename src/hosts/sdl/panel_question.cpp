// The boxes that ask: the recovery offer with its two choices as buttons, and the question on
// the screen with what it takes, its files (a click types the name) and the palettes of the
// sets it offers.

#include <algorithm>

#include "hosts/sdl/panel_widgets.hpp"

namespace varnok::app::panel {

namespace {

std::string sizeText(std::uintmax_t bytes) {
    if (bytes < 10000) {
        return std::to_string(bytes) + " B";
    }
    return std::to_string((bytes + 512) / 1024) + " KB";
}

constexpr ImGuiTableFlags fileTableFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY |
                                           ImGuiTableFlags_SizingFixedFit |
                                           ImGuiTableFlags_BordersInnerV;

void fileTable(const std::vector<PanelFile>& files, PanelActions& actions) {
    // Ten rows show; more scroll.
    const float row = ImGui::GetTextLineHeightWithSpacing();
    const auto shown = static_cast<float>(std::min<std::size_t>(files.size(), 10) + 1);
    // Inside the question's frame, a padding from its right edge.
    const float width = -ImGui::GetStyle().FramePadding.x;
    if (!ImGui::BeginTable("files", 3, fileTableFlags, {width, shown * row + row / 2})) {
        return;
    }
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("size");
    ImGui::TableSetupColumn("date");
    ImGui::TableHeadersRow();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PanelFile& file = files[i];
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(utf8(file.name).c_str(), false,
                              ImGuiSelectableFlags_SpanAllColumns)) {
            actions.click(file.keys);
        }
        target(actions, "file " + utf8(file.name));
        ImGui::PopID();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(sizeText(file.size).c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(utf8(file.date).c_str());
    }
    ImGui::EndTable();
}

void palettes(const std::vector<PanelPalette>& sets, const PanelLook& look) {
    for (const PanelPalette& set : sets) {
        heading(look, "set " + utf8(set.set) + ":");
        symbolGrid(set.symbols, look, nullptr, nullptr);
    }
}

} // namespace

void showOffer(const PanelModel& model, const PanelLook& look, PanelActions& actions) {
    if (model.offer.empty()) {
        return;
    }
    ImGui::Spacing();
    beginBox("offer");
    ImGui::TextColored(textColour(look, 2), "The last session");
    wrapped(utf8(model.offer));
    // A button a choice: its keys (F12 or Enter take it up alike) and what it does.
    for (const PanelKey& entry : model.keys) {
        if (entry.choices.empty()) {
            wrapped(utf8(entry.line));
        } else {
            keysButton(utf8(entry.line), entry.choices.front().keys, actions,
                       "offer " + utf8(entry.line));
        }
    }
    endBox(colourOf(look.colours[2]));
}

void showQuestion(const PanelQuestion& question, const PanelLook& look, PanelActions& actions) {
    ImGui::Spacing();
    beginBox("question");
    ImGui::TextColored(textColour(look, 1), "%s", utf8(question.title).c_str());
    for (const std::string& line : question.help) {
        wrapped(utf8(line));
    }
    if (question.fieldLength > 0 && question.help.empty()) {
        wrapped("the answer takes at most " + std::to_string(question.fieldLength) + " characters");
    }
    if (!question.answers.empty()) {
        wrapped("answers: " + utf8(question.answers));
    }
    if (!question.files.empty()) {
        fileTable(question.files, actions);
    }
    palettes(question.palettes, look);
    endBox(colourOf(look.colours[1]));
}

} // namespace varnok::app::panel

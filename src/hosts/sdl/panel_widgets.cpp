/*
 * Builds the panel's shared widgets from ImGui's basic items and its window draw list. Those that
 * draw by hand also submit an item of the same size, so that layout, hovering and clicks work on
 * the picture. Clicks and clickable places are not acted on here but appended to PanelActions.
 * Pushed colours, wraps and ids are popped in the same function, except that beginBox leaves its
 * own for endBox.
 */
#include "hosts/sdl/panel_widgets.hpp"

#include <algorithm>
#include <cmath>

#include "machine/code_page_437.hpp"

namespace varnok::app::panel {

std::string utf8(const std::string& cp437) {
    return utf8FromCp437(cp437);
}

ImU32 colourOf(const Colour& colour) {
    return IM_COL32(colour.red, colour.green, colour.blue, 255);
}

ImVec4 textColour(const PanelLook& look, int number) {
    // The mask keeps the index within the four colours: 5 gives colour 1.
    return ImGui::ColorConvertU32ToFloat4(
        colourOf(look.colours[static_cast<std::size_t>(number & 3)]));
}

void heading(const PanelLook& look, const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, textColour(look, 1));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

void wrapped(const std::string& utf8Text) {
    // A wrap position of 0 means the right edge of the window's content.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(utf8Text.c_str());
    ImGui::PopTextWrapPos();
}

// Each call needs its endBox, which undoes the wrap, the group and the id in reverse order.
void beginBox(const char* id) {
    ImGui::PushID(id);
    const float pad = ImGui::GetStyle().FramePadding.x;
    // Moved right by the padding, because endBox draws the frame that far left of the group: its
    // edge lands where the cursor stood.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + pad);
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetContentRegionMax().x - pad);
    ImGui::Dummy({0, pad / 2});
}

void endBox(ImU32 frame) {
    const float pad = ImGui::GetStyle().FramePadding.x;
    ImGui::Dummy({0, pad / 2});
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    // EndGroup has made the whole group the last item, so these are its bounds; another item in
    // between would replace them.
    const ImVec2 min = ImGui::GetItemRectMin();
    // The frame reaches the content's right edge even when the text is short. GetContentRegionMax
    // counts from the window, so the window's position is added.
    const ImVec2 right{ImGui::GetWindowPos().x + ImGui::GetContentRegionMax().x,
                       ImGui::GetItemRectMax().y};
    // With a padding of 6 the corners are rounded by 3 and the line is 2 thick; below 3 it stays 1
    // thick.
    ImGui::GetWindowDrawList()->AddRect({min.x - pad, min.y}, right, frame, pad / 2, 0,
                                        std::max(1.0f, pad / 3));
    ImGui::PopID();
}

void target(PanelActions& actions, const std::string& label) {
    if (!ImGui::IsItemVisible()) {
        return;
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // Fractions are dropped: an item from 10.6 to 30.2 is noted at 10 with width 19.
    actions.targets.push_back({label, static_cast<int>(min.x), static_cast<int>(min.y),
                               static_cast<int>(max.x - min.x), static_cast<int>(max.y - min.y)});
}

void keysButton(const std::string& label, const std::vector<Key>& keys, PanelActions& actions,
                const std::string& named) {
    if (keys.empty()) {
        ImGui::TextUnformatted(label.c_str());
        return;
    }
    if (ImGui::Button(label.c_str())) {
        actions.click(keys);
    }
    // Must directly follow the button, whose rectangle it reads. The plain text above returns
    // early and leaves no target.
    target(actions, named.empty() ? label : named);
}

namespace {

void drawSymbol(const PanelSymbol& symbol, const PanelLook& look, float pixel, ImVec2 at) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, {at.x + 8 * pixel, at.y + 8 * pixel}, colourOf(look.colours[0]));
    for (int row = 0; row < 8; ++row) {
        // A row is eight bytes, the leftmost pixel in the lowest, and the low two bits of each are
        // its colour. The value 0x030303 is three pixels of colour 3 and five of colour 0.
        const std::uint64_t bytes = symbol.pixels[static_cast<std::size_t>(row)];
        for (int col = 0; col < 8;) {
            const auto colour = static_cast<int>((bytes >> (8 * col)) & 3u);
            int end = col + 1;
            // Neighbours of one colour become a single rectangle, which keeps the vertices few:
            // the row above needs one, 3 pixels wide.
            while (end < 8 && static_cast<int>((bytes >> (8 * end)) & 3u) == colour) {
                ++end;
            }
            // Colour 0 is already there from the filled square.
            if (colour != 0) {
                const ImVec2 from{at.x + static_cast<float>(col) * pixel,
                                  at.y + static_cast<float>(row) * pixel};
                draw->AddRectFilled(from, {at.x + static_cast<float>(end) * pixel, from.y + pixel},
                                    colourOf(look.colours[static_cast<std::size_t>(colour)]));
            }
            col = end;
        }
    }
}

} // namespace

void symbolPicture(const PanelSymbol& symbol, const PanelLook& look, float pixel) {
    drawSymbol(symbol, look, pixel, ImGui::GetCursorScreenPos());
    // Drawing into the list does not move the cursor; the empty item takes up the picture's room.
    ImGui::Dummy({8 * pixel, 8 * pixel});
}

namespace {

// A symbol's picture framed as a button; its frame shows the selected one.
void symbolButton(const PanelSymbol& symbol, const PanelLook& look, float pixel, int entry,
                  SymbolTip tip, PanelActions* chosen) {
    // symbolGrid works out the same frame to count its columns, so the two must change together.
    const float frame = std::max(2.0f, pixel / 2);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size{8 * pixel + 2 * frame, 8 * pixel + 2 * frame};
    // All the buttons are labelled "symbol"; the entry number keeps their ids apart.
    ImGui::PushID(entry);
    const bool clicked = chosen != nullptr && ImGui::InvisibleButton("symbol", size);
    if (chosen == nullptr) {
        // Takes the same room without a button, so hovering and the tooltip still work.
        ImGui::Dummy(size);
    }
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (symbol.selected || hovered) {
        draw->AddRect(at, {at.x + size.x, at.y + size.y},
                      colourOf(look.colours[symbol.selected ? 2 : 3]), 0, 0, frame);
    }
    drawSymbol(symbol, look, pixel, {at.x + frame, at.y + frame});
    if (hovered && tip != nullptr) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(look.width * 0.8f);
        ImGui::TextUnformatted(tip(symbol).c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
    if (chosen != nullptr) {
        target(*chosen, "symbol " + std::to_string(entry));
    }
    if (clicked) {
        // A click implies that `chosen` is set. The keys stay empty, as an entry of 0 or more
        // marks a choice from the palette.
        chosen->clicked.push_back({{}, entry});
    }
    ImGui::PopID();
}

} // namespace

void symbolGrid(const std::vector<PanelSymbol>& symbols, const PanelLook& look, SymbolTip tip,
                PanelActions* chosen) {
    const float pixel = std::max(2.0f, std::round(look.text / 5));
    const float frame = std::max(2.0f, pixel / 2);
    const float step = 8 * pixel + 2 * frame + ImGui::GetStyle().ItemSpacing.x;
    // Text of 15 gives pixels of 3 and a frame of 2; with a spacing of 8 a step is 36, so 300
    // holds 8 symbols. A panel narrower than one step still gets one a row, which also keeps the
    // remainder below from dividing by 0.
    const int across = std::max(1, static_cast<int>(ImGui::GetContentRegionAvail().x / step));
    // The gap between rows is made the same as between columns.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                        {ImGui::GetStyle().ItemSpacing.x, ImGui::GetStyle().ItemSpacing.x});
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i % static_cast<std::size_t>(across) != 0) {
            ImGui::SameLine();
        }
        symbolButton(symbols[i], look, pixel, static_cast<int>(i), tip, chosen);
    }
    ImGui::PopStyleVar();
}

} // namespace varnok::app::panel

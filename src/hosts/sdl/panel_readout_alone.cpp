#include "hosts/sdl/panel_readout_alone.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "hosts/sdl/panel_widgets.hpp"

namespace varnok::app {

namespace {

// The triangles drawn from index `first` on, with their vertices.
std::vector<ReadoutTriangle> trianglesOf(const ImDrawList& list, int first) {
    std::vector<ReadoutTriangle> triangles;
    triangles.reserve(static_cast<std::size_t>(std::max(0, list.IdxBuffer.Size - first) / 3));
    for (int i = first; i + 3 <= list.IdxBuffer.Size; i += 3) {
        triangles.push_back({list.VtxBuffer[list.IdxBuffer[i]],
                             list.VtxBuffer[list.IdxBuffer[i + 1]],
                             list.VtxBuffer[list.IdxBuffer[i + 2]]});
    }
    return triangles;
}

std::uint64_t hashOf(const ReadoutTriangle& triangle) {
    // Positions and colours alone tell triangles apart well enough for a key; equal keys are
    // compared whole.
    std::uint64_t hash = 14695981039346656037ull;
    for (const ImDrawVert& v : triangle) {
        std::uint64_t word = 0;
        std::memcpy(&word, &v.pos, sizeof word);
        hash = (hash ^ word ^ v.col) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    return hash;
}

struct Keyed {
    std::uint64_t hash;
    const ReadoutTriangle* triangle;
};

std::vector<Keyed> sorted(const std::vector<ReadoutTriangle>& triangles, std::size_t from,
                          std::size_t to) {
    std::vector<Keyed> keyed;
    keyed.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) {
        keyed.push_back({hashOf(triangles[i]), &triangles[i]});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash
                                : std::memcmp(a.triangle, b.triangle, sizeof(ReadoutTriangle)) < 0;
    });
    return keyed;
}

int order(const Keyed& a, const Keyed& b) {
    if (a.hash != b.hash) {
        return a.hash < b.hash ? -1 : 1;
    }
    return std::memcmp(a.triangle, b.triangle, sizeof(ReadoutTriangle));
}

ImVec4 boundsOf(const ReadoutTriangle& triangle) {
    ImVec4 box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const ImDrawVert& v : triangle) {
        box = {std::min(box.x, v.pos.x), std::min(box.y, v.pos.y), std::max(box.z, v.pos.x),
               std::max(box.w, v.pos.y)};
    }
    return box;
}

bool sameClip(const ImVec4& a, const ImVec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

// The readout can be laid out alone when it starts a fresh line at the window's left clip edge,
// with no wrap position, group or indent of the sections' own to carry over.
ReadoutMark readoutBegins(ReadoutPlace& place) {
    const ImGuiWindow& window = *ImGui::GetCurrentWindow();
    ImDrawList* list = ImGui::GetWindowDrawList();
    place.start = window.DC.CursorPos;
    place.wrapRight = window.WorkRect.Max.x;
    const ImVec2 clipMin = list->GetClipRectMin();
    const ImVec2 clipMax = list->GetClipRectMax();
    place.clip = {clipMin.x, clipMin.y, clipMax.x, clipMax.y};
    place.known = window.DC.CurrLineSize.y == 0 && window.DC.CurrLineTextBaseOffset == 0 &&
                  window.DC.TextWrapPos < 0 && window.DC.Indent.x == 0 &&
                  window.DC.GroupOffset.x == 0 && window.DC.CursorPos.x == place.clip.x &&
                  window.DC.CursorPos.x == window.Pos.x && window.DC.CursorPos.y >= place.clip.y;
    place.known = place.known && list->_CmdHeader.VtxOffset == 0;
    return {list, list->IdxBuffer.Size};
}

void readoutEnds(const ReadoutMark& mark, ReadoutPlace& place) {
    place.bottom = ImGui::GetCurrentWindow()->DC.CursorPos.y;
    place.triangles = trianglesOf(*mark.list, mark.firstIndex);
    // Its indices count from the list's first vertex only while no command moved that.
    place.known = place.known && ImGui::GetWindowDrawList() == mark.list &&
                  mark.list->_CmdHeader.VtxOffset == 0 && place.bottom <= place.clip.w;
}

bool showReadoutAlone(const PanelModel& model, const PanelLook& look, const ReadoutPlace& shown,
                      ReadoutPlace& now) {
    constexpr ImGuiWindowFlags alone =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // The window is the readout's clip rectangle, so that its lines wrap and clip as they did.
    ImGui::SetNextWindowPos({shown.clip.x, shown.clip.y});
    ImGui::SetNextWindowSize({shown.clip.z - shown.clip.x, shown.clip.w - shown.clip.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("readout", nullptr, alone);
    ImGui::PopStyleVar();
    ImGui::SetCursorScreenPos(shown.start);
    const ReadoutMark mark = readoutBegins(now);
    panel::showReadout(model, look);
    readoutEnds(mark, now);
    ImGui::End();
    return now.known && now.start.x == shown.start.x && now.start.y == shown.start.y &&
           now.wrapRight == shown.wrapRight && sameClip(now.clip, shown.clip) &&
           now.bottom == shown.bottom;
}

// The triangles both drew in the same order before and after a change are left out first (most
// of the lines); what is left of each is sorted and merged: what one holds and the other does
// not has changed.
std::vector<ImVec4> changedTriangles(const std::vector<ReadoutTriangle>& old,
                                     const std::vector<ReadoutTriangle>& now) {
    const auto same = [](const ReadoutTriangle& a, const ReadoutTriangle& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && same(old[head], now[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (head + tail < old.size() && head + tail < now.size() &&
           same(old[old.size() - 1 - tail], now[now.size() - 1 - tail])) {
        ++tail;
    }
    const std::vector<Keyed> a = sorted(old, head, old.size() - tail);
    const std::vector<Keyed> b = sorted(now, head, now.size() - tail);
    std::vector<ImVec4> changed;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        const int side = i == a.size() ? 1 : j == b.size() ? -1 : order(a[i], b[j]);
        if (side < 0) {
            changed.push_back(boundsOf(*a[i++].triangle));
        } else if (side > 0) {
            changed.push_back(boundsOf(*b[j++].triangle));
        } else {
            ++i;
            ++j;
        }
    }
    return changed;
}

} // namespace varnok::app

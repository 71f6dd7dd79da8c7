#pragma once
// The part of the panel a new ImGui frame changes, from its draw data and the last frame's: the
// window then draws and sends only that box (a readout's few words, not the whole panel).

#include <SDL.h>
#include <imgui.h>

#include <optional>
#include <vector>

namespace varnok::app {

// What a frame drew: each draw list's vertices, triangles and commands' clip rectangles.
struct DrawnList {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    std::vector<ImVec4> clips;        // per command
    std::vector<unsigned> elemCounts; // per command
};
using DrawnFrame = std::vector<DrawnList>;

DrawnFrame drawnFrame(const ImDrawData& data);

// The box of panel pixels outside which `now` draws what `shown` drew, within width x height;
// nothing when the frames differ in a way the box cannot bound (lists, commands or triangles
// other than where vertices changed): the whole panel is drawn then.
std::optional<SDL_Rect> changedBox(const DrawnFrame& shown, const ImDrawData& now, int width,
                                   int height);

// Narrows every command's clip rectangle to the box, so that drawing touches nothing outside,
// and drops the triangles wholly outside it, which the software renderer would still walk.
void clipTo(ImDrawData& data, const SDL_Rect& box);

} // namespace varnok::app

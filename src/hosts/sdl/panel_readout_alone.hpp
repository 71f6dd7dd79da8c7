#pragma once
// The readout laid out alone. A key that moves the cursor changes only the readout's lines, yet
// an ImGui frame lays out and renders the whole panel: instead the frame of the whole panel notes
// where the readout stood, and a frame of a context of its own lays out just those lines at the
// same place, with the same wrap and clip, for the window to draw over the old ones.

#include <imgui.h>

#include <array>
#include <vector>

#include "hosts/sdl/panel_view.hpp"

namespace varnok::app {

using ReadoutTriangle = std::array<ImDrawVert, 3>;

// Where the readout stood in a frame, in panel pixels, and what it drew there.
struct ReadoutPlace {
    bool known = false; // false: the frame put it where it cannot be laid out alone
    ImVec2 start;       // the cursor before its first item
    float bottom = 0;   // the cursor's height after its last item
    float wrapRight = 0;
    ImVec4 clip; // the clip rectangle it was drawn in
    std::vector<ReadoutTriangle> triangles;
};

// Around the readout in a frame of the whole panel, in the window it is drawn in.
struct ReadoutMark {
    ImDrawList* list = nullptr;
    int firstIndex = 0;
};
ReadoutMark readoutBegins(ReadoutPlace& place);
void readoutEnds(const ReadoutMark& mark, ReadoutPlace& place);

// In a frame of the readout's own context: lays out the readout where `shown` stood and says
// where it went. False when it does not take the same room or the same wrap and clip (a line
// more or less): the whole panel must be laid out then.
bool showReadoutAlone(const PanelModel& model, const PanelLook& look, const ReadoutPlace& shown,
                      ReadoutPlace& now);

// The bounds (x, y, right, bottom) of each triangle one of the two drew and the other did not:
// the readout's pixels outside them are the same; none when both drew the same.
std::vector<ImVec4> changedTriangles(const std::vector<ReadoutTriangle>& old,
                                     const std::vector<ReadoutTriangle>& now);

} // namespace varnok::app

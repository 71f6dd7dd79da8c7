/*
 * Compares a copy of the last drawn ImGui frame with the new draw data, bounds the pixels that
 * differ, and can cut the new data down to a box. drawnFrame makes the copy, changedBox walks both
 * frames list by list and gathers the old and new positions of changed triangles into one Bounds,
 * and clipTo rewrites the draw data in place. Because clipTo alters the clips, offsets and counts
 * the other two read, both need to see a frame before it does. An empty result from changedBox
 * means no box could be given, which is also the answer for two identical frames.
 */
#include "hosts/sdl/panel_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varnok::app {

namespace {

bool sameVertex(const ImDrawVert& a, const ImDrawVert& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameClip(const ImVec4& a, const ImVec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Bounds of the vertices the changed triangles touch.
struct Bounds {
    float left = 1e30f;
    float top = 1e30f;
    float right = -1e30f;
    float bottom = -1e30f;
    void add(const ImVec2& p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // The starting edges are inverted, so this holds until the first add; a single point gives
    // right == left and is not empty.
    bool empty() const { return right < left; }
};

// One list's triangles, walked in order with the command each belongs to.
struct Triangles {
    const ImDrawIdx* indices;
    std::size_t count; // indices
    const unsigned* elemCounts;
    std::size_t commands;
    std::size_t at = 0;
    std::size_t command = 0;
    std::size_t commandEnd = 0;
    bool next(ImDrawIdx (&triangle)[3], std::size_t& inCommand) {
        if (at + 3 > count) {
            return false;
        }
        // A loop, so that commands without indices are passed over. The number handed out is one
        // past the command's index: with elemCounts 6, 0, 3 the triangles at 0 and 3 get 1 and the
        // one at 6 gets 3.
        while (at >= commandEnd && command < commands) {
            commandEnd += elemCounts[command++];
        }
        std::copy(indices + at, indices + at + 3, triangle);
        inCommand = command;
        at += 3;
        return true;
    }
};

// The changed vertices of a list are those between the equal first and last ones; a triangle
// is changed when it uses one. The unchanged triangles of both frames must be the same, in the
// same order and commands, with the last vertices' indices shifted by the change in count.
bool addChanges(const DrawnList& old, const ImDrawList& now, Bounds& bounds) {
    const std::size_t oldCount = old.vertices.size();
    const auto newCount = static_cast<std::size_t>(now.VtxBuffer.Size);
    const std::size_t shorter = std::min(oldCount, newCount);
    std::size_t first = 0;
    while (first < shorter &&
           sameVertex(old.vertices[first], now.VtxBuffer[static_cast<int>(first)])) {
        ++first;
    }
    std::size_t last = 0; // equal vertices at the end
    // Stopping at the shorter count keeps the two equal runs from overlapping: 4 identical
    // vertices growing to 5 give first 4 and last 0, so only new vertex 4 is changed.
    while (first + last < shorter &&
           sameVertex(old.vertices[oldCount - 1 - last],
                      now.VtxBuffer[static_cast<int>(newCount - 1 - last)])) {
        ++last;
    }
    const auto changedOld = [&](ImDrawIdx v) { return v >= first && v < oldCount - last; };
    const auto changedNew = [&](ImDrawIdx v) { return v >= first && v < newCount - last; };
    // Maps a new index to the old one of the same vertex. With 10 old and 12 new vertices, first 4
    // and last 3, new index 9 becomes 9 - 12 + 10 = 7. It holds only for unchanged triangles,
    // whose vertices lie in the equal runs.
    const auto shifted = [&](ImDrawIdx v) -> long {
        return v >= newCount - last ? static_cast<long>(v) - static_cast<long>(newCount) +
                                          static_cast<long>(oldCount)
                                    : static_cast<long>(v);
    };
    std::vector<unsigned> newCounts;
    for (const ImDrawCmd& command : now.CmdBuffer) {
        newCounts.push_back(command.ElemCount);
    }
    Triangles a{old.indices.data(), old.indices.size(), old.elemCounts.data(),
                old.elemCounts.size()};
    Triangles b{now.IdxBuffer.Data, static_cast<std::size_t>(now.IdxBuffer.Size), newCounts.data(),
                newCounts.size()};
    ImDrawIdx ta[3];
    ImDrawIdx tb[3];
    std::size_t ca = 0;
    std::size_t cb = 0;
    bool moreA = a.next(ta, ca);
    bool moreB = b.next(tb, cb);
    // Each side first passes its own changed triangles, so their numbers may differ; the two are
    // compared and advanced together only when both stand on an unchanged one.
    while (moreA || moreB) {
        if (moreA && (changedOld(ta[0]) || changedOld(ta[1]) || changedOld(ta[2]))) {
            // The old positions count too, since the pixels a triangle leaves must be redrawn.
            for (ImDrawIdx v : ta) {
                bounds.add(old.vertices[v].pos);
            }
            moreA = a.next(ta, ca);
            continue;
        }
        if (moreB && (changedNew(tb[0]) || changedNew(tb[1]) || changedNew(tb[2]))) {
            for (ImDrawIdx v : tb) {
                bounds.add(now.VtxBuffer[v].pos);
            }
            moreB = b.next(tb, cb);
            continue;
        }
        // One side running out while the other still has an unchanged triangle is a mismatch too.
        if (!moreA || !moreB || ca != cb || ta[0] != shifted(tb[0]) || ta[1] != shifted(tb[1]) ||
            ta[2] != shifted(tb[2])) {
            return false;
        }
        moreA = a.next(ta, ca);
        moreB = b.next(tb, cb);
    }
    return true;
}

} // namespace

DrawnFrame drawnFrame(const ImDrawData& data) {
    DrawnFrame frame(static_cast<std::size_t>(data.CmdListsCount));
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        DrawnList& drawn = frame[static_cast<std::size_t>(n)];
        // ImGui reuses these buffers for its next frame, so their contents are copied.
        drawn.vertices.assign(list.VtxBuffer.begin(), list.VtxBuffer.end());
        drawn.indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
        for (const ImDrawCmd& command : list.CmdBuffer) {
            drawn.clips.push_back(command.ClipRect);
            drawn.elemCounts.push_back(command.ElemCount);
        }
    }
    return frame;
}

std::optional<SDL_Rect> changedBox(const DrawnFrame& shown, const ImDrawData& now, int width,
                                   int height) {
    if (shown.size() != static_cast<std::size_t>(now.CmdListsCount)) {
        return std::nullopt;
    }
    Bounds bounds;
    for (int n = 0; n < now.CmdListsCount; ++n) {
        const ImDrawList& list = *now.CmdLists[n];
        const DrawnList& old = shown[static_cast<std::size_t>(n)];
        if (old.clips.size() != static_cast<std::size_t>(list.CmdBuffer.Size)) {
            return std::nullopt;
        }
        for (int c = 0; c < list.CmdBuffer.Size; ++c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            // addChanges takes indices as places in the whole vertex buffer, which an offset would
            // break, and what a callback draws does not show in the triangles.
            if (!sameClip(old.clips[static_cast<std::size_t>(c)], command.ClipRect) ||
                command.VtxOffset != 0 || command.UserCallback != nullptr) {
                return std::nullopt;
            }
        }
        if (!addChanges(old, list, bounds)) {
            return std::nullopt;
        }
    }
    if (bounds.empty()) {
        return std::nullopt; // nothing bounded: what differs is elsewhere
    }
    // A pixel more each way for the rasteriser's rounding.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.left)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(bounds.top)) - 1);
    // Bounds from 10.5 to 20.2 across give left 9 and right 22, a box 13 wide.
    const int right = std::min(width, static_cast<int>(std::ceil(bounds.right)) + 1);
    const int bottom = std::min(height, static_cast<int>(std::ceil(bounds.bottom)) + 1);
    if (right <= left || bottom <= top) {
        return std::nullopt;
    }
    return SDL_Rect{left, top, right - left, bottom - top};
}

void clipTo(ImDrawData& data, const SDL_Rect& box) {
    const auto x0 = static_cast<float>(box.x);
    const auto y0 = static_cast<float>(box.y);
    const auto x1 = static_cast<float>(box.x + box.w);
    const auto y1 = static_cast<float>(box.y + box.h);
    // A triangle covers the pixels whose centres it holds: none of the box's when its bounds end
    // at or before the box's edge.
    const auto outside = [&](const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c) {
        return std::max({a.pos.x, b.pos.x, c.pos.x}) <= x0 ||
               std::min({a.pos.x, b.pos.x, c.pos.x}) >= x1 ||
               std::max({a.pos.y, b.pos.y, c.pos.y}) <= y0 ||
               std::min({a.pos.y, b.pos.y, c.pos.y}) >= y1;
    };
    for (int n = 0; n < data.CmdListsCount; ++n) {
        ImDrawList& list = *data.CmdLists[n];
        ImDrawIdx* indices = list.IdxBuffer.Data;
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        // Runs on across the list's commands: kept triangles are packed to the front of the same
        // buffer. ImGui lays the commands' indices one after another, so kept does not overtake i.
        unsigned kept = 0;
        for (ImDrawCmd& command : list.CmdBuffer) {
            ImVec4& clip = command.ClipRect;
            clip = {std::max(clip.x, x0), std::max(clip.y, y0), std::min(clip.z, x1),
                    std::min(clip.w, y1)};
            const unsigned from = kept;
            const ImDrawVert* v = vertices + command.VtxOffset;
            const unsigned end = command.IdxOffset + command.ElemCount;
            for (unsigned i = command.IdxOffset; i + 3 <= end; i += 3) {
                if (!outside(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]])) {
                    std::copy(indices + i, indices + i + 3, indices + kept);
                    kept += 3;
                }
            }
            // Commands of 6 and 3 indices at offsets 0 and 6, the first losing one triangle, end
            // as 3 at offset 0 and 3 at offset 3. An emptied command stays, with a count of 0.
            command.IdxOffset = from;
            command.ElemCount = kept - from;
        }
    }
}

} // namespace varnok::app

/*
 * Turns clipped draw data into a list of words that stands for it, and copies rectangles of pixels
 * out of a surface and back. A strip's key comes from stripKey, PanelStrips looks it up, and its
 * pixels are put back with putStrip or, once drawn, taken with stripOf and kept. Keys are compared
 * in full, not by a hash, so two different drawings cannot be taken for each other. The list stays
 * in order of last use.
 */
#include "hosts/sdl/panel_strips.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace varnok::app {

namespace {

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here, which costs at most
// a miss.
void addFloat(std::vector<std::uint32_t>& key, float value) {
    key.push_back(std::bit_cast<std::uint32_t>(value));
}

void addVertex(std::vector<std::uint32_t>& key, const ImDrawVert& v) {
    addFloat(key, v.pos.x);
    addFloat(key, v.pos.y);
    addFloat(key, v.uv.x);
    addFloat(key, v.uv.y);
    key.push_back(v.col);
}

} // namespace

std::vector<std::uint32_t> stripKey(const ImDrawData& data, const SDL_Rect& area) {
    std::vector<std::uint32_t> key{
        static_cast<std::uint32_t>(area.x), static_cast<std::uint32_t>(area.y),
        static_cast<std::uint32_t>(area.w), static_cast<std::uint32_t>(area.h)};
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.ElemCount == 0) {
                continue; // nothing of it in the area
            }
            const auto texture = reinterpret_cast<std::uintptr_t>(command.GetTexID());
            key.push_back(static_cast<std::uint32_t>(texture));
            // Widened to 64 bits before the shift, as shifting a 32-bit pointer value by 32 would
            // be undefined.
            key.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(texture) >> 32));
            addFloat(key, command.ClipRect.x);
            addFloat(key, command.ClipRect.y);
            addFloat(key, command.ClipRect.z);
            addFloat(key, command.ClipRect.w);
            // The count tells where this command's vertices end, so a key reads only one way: 3
            // indices are followed by 15 words, five a vertex.
            key.push_back(command.ElemCount);
            // Indices count from the command's own VtxOffset. Writing out the vertices they name
            // makes the key independent of how the list numbers them.
            const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                addVertex(key, vertices[list.IdxBuffer[static_cast<int>(command.IdxOffset + i)]]);
            }
        }
    }
    return key;
}

// The result points into the front strip: use it before the next find, keep or clear, which may
// move or drop strips.
const std::vector<std::uint32_t>* PanelStrips::find(const std::vector<std::uint32_t>& key) {
    const auto found = std::find_if(strips_.begin(), strips_.end(),
                                    [&](const Strip& strip) { return strip.key == key; });
    if (found == strips_.end()) {
        return nullptr;
    }
    if (found != strips_.begin()) {
        Strip strip = std::move(*found);
        strips_.erase(found);
        strips_.push_front(std::move(strip));
    }
    return &strips_.front().pixels;
}

// Does not look for the key first: one kept twice takes two places, and find meets the newer.
void PanelStrips::keep(std::vector<std::uint32_t> key, std::vector<std::uint32_t> pixels) {
    strips_.push_front({std::move(key), std::move(pixels)});
    while (strips_.size() > kept) {
        strips_.pop_back();
    }
}

std::vector<std::uint32_t> stripOf(const SDL_Surface& surface, const SDL_Rect& area) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.w) *
                                      static_cast<std::size_t>(area.h));
    const auto* from = static_cast<const unsigned char*>(surface.pixels);
    for (int y = 0; y < area.h; ++y) {
        // Rows are copied one by one because the pitch may exceed the width: at x 10, y 2 and
        // pitch 1024 the first starts at byte 2088. Nothing is clipped, so the area must lie
        // within the surface.
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w),
                    from + (area.y + y) * surface.pitch + area.x * 4,
                    static_cast<std::size_t>(area.w) * 4);
    }
    return pixels;
}

// Copies without converting, so the pixels must come from an area of this size and a surface of
// the same format.
void putStrip(SDL_Surface& surface, const SDL_Rect& area,
              const std::vector<std::uint32_t>& pixels) {
    auto* to = static_cast<unsigned char*>(surface.pixels);
    for (int y = 0; y < area.h; ++y) {
        std::memcpy(to + (area.y + y) * surface.pitch + area.x * 4,
                    pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w),
                    static_cast<std::size_t>(area.w) * 4);
    }
}

} // namespace varnok::app

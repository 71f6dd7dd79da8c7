#pragma once
// The pixels of the readout's changed areas, kept by what was drawn there. A key that moves the
// cursor changes a few glyphs of the readout's lines, at the same places each time (a column's
// digits, a symbol's name): blending them again through SDL's software renderer costs more than
// the rest of the key. A strip drawn before from the same triangles, colours, texture and clip
// into the same area holds exactly the pixels the renderer would draw, so it is copied instead.

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace varnok::app {

// What the renderer draws into `area` of draw data already clipped to it (clipTo): the area, and
// each command's texture, clip and vertices as their bits.
std::vector<std::uint32_t> stripKey(const ImDrawData& data, const SDL_Rect& area);

// The last strips drawn, newest first; the least used is let go.
class PanelStrips {
  public:
    static constexpr std::size_t kept = 64;
    static constexpr int largest = 128 * 128; // pixels: larger areas are not kept
    // The pixels of a strip drawn with this key (rows of the area, 32 bits a pixel); none if
    // no kept strip has it.
    const std::vector<std::uint32_t>* find(const std::vector<std::uint32_t>& key);
    void keep(std::vector<std::uint32_t> key, std::vector<std::uint32_t> pixels);
    // The font, the colours or the surface changed: no strip holds what is drawn now.
    void clear() { strips_.clear(); }
    std::size_t size() const { return strips_.size(); }

  private:
    struct Strip {
        std::vector<std::uint32_t> key;
        std::vector<std::uint32_t> pixels;
    };
    std::deque<Strip> strips_;
};

// The area's pixels of a 32-bit surface, row after row, and back.
std::vector<std::uint32_t> stripOf(const SDL_Surface& surface, const SDL_Rect& area);
void putStrip(SDL_Surface& surface, const SDL_Rect& area, const std::vector<std::uint32_t>& pixels);

} // namespace varnok::app

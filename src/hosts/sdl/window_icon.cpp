#include "hosts/sdl/window_icon.hpp"

#include <cstdint>

namespace varnok {

// Written at build time by glyph-sheet icon-source from set E's glyphs.
extern const int windowIconSize;
extern const std::uint8_t windowIconPixels[];

void setWindowIcon(SDL_Window* window) {
    // SDL only reads the pixels while it sets the icon, so they need not be copied.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(windowIconPixels), windowIconSize, windowIconSize, 32,
        4 * windowIconSize, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return; // no icon is no reason to refuse the window
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace varnok

#pragma once
// Pixel access shared by the screen operations: bounds, the colour rule and the write that keeps
// the revision honest. Not for use outside the screen's own files.

#include <cstdint>

#include "platform/failure.hpp"
#include "platform/screen.hpp"

namespace varnok::screen_detail {

inline bool onScreen(const Screen& screen, int x, int y) {
    return x >= 0 && x < screen.width() && y >= 0 && y < Screen::height;
}

// Only the low 8 bits of a colour count, and anything above 3 is 3 (so -1 is 3 as well).
inline std::uint8_t colourOf(int colour) {
    auto low = static_cast<std::uint8_t>(colour & 0xFF);
    return low > 3 ? std::uint8_t{3} : low;
}

inline std::uint8_t& pixelAt(Screen& screen, int x, int y) {
    return screen.pixels[static_cast<std::size_t>(y * screen.width() + x)];
}

// Writes a pixel known to be on the screen; the revision moves only when the colour changes.
inline void storePixel(Screen& screen, int x, int y, std::uint8_t colour) {
    std::uint8_t& target = pixelAt(screen, x, y);
    if (target != colour) {
        target = colour;
        ++screen.revision;
    }
}

inline void plotClipped(Screen& screen, int x, int y, std::uint8_t colour) {
    if (onScreen(screen, x, y)) {
        storePixel(screen, x, y, colour);
    }
}

// The pixel operations belong to the graphics mode; on the text screen they are illegal.
inline void requireGraphicsMode(const Screen& screen) {
    if (screen.mode != ScreenMode::graphics) {
        fail(err::illegalFunctionCall);
    }
}

} // namespace varnok::screen_detail

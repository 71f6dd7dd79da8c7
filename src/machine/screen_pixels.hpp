#pragma once
// Pixel access shared by the screen operations: bounds, the colour rule and the write that keeps
// the revision honest. Not for use outside the screen's own files.

#include <cstdint>
#include <cstring>
#include <span>

#include "machine/failure.hpp"
#include "machine/screen.hpp"

namespace varnok::screen_detail {

inline bool onScreen(const Screen& screen, int x, int y) {
    return x >= 0 && x < screen.width() && y >= 0 && y < Screen::height;
}

inline void requireOnScreen(const Screen& screen, int x, int y) {
    if (!onScreen(screen, x, y)) {
        fail(err::illegalFunctionCall);
    }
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

// Writes a run of pixels known to lie on one screen row, leaving the revision to the caller, who
// bumps it once per call: returns true when any pixel changed.
inline bool storeRun(Screen& screen, int x, int y, const std::uint8_t* colours, int count) {
    std::uint8_t* target = &pixelAt(screen, x, y);
    bool changed = false;
    int i = 0;
    for (; i + 8 <= count; i += 8) { // eight pixels at a time, as one 64-bit word
        std::uint64_t now = 0;
        std::uint64_t next = 0;
        std::memcpy(&now, target + i, 8);
        std::memcpy(&next, colours + i, 8);
        if (now != next) {
            std::memcpy(target + i, &next, 8);
            changed = true;
        }
    }
    for (; i < count; ++i) {
        if (target[i] != colours[i]) {
            target[i] = colours[i];
            changed = true;
        }
    }
    return changed;
}

inline void bumpRevisionIf(Screen& screen, bool changed) {
    if (changed) {
        ++screen.revision;
    }
}

// Cells side by side from target, each eight rows of eight colour bytes, the screen's rows
// screenWidth apart; true when any pixel changed. Wide copies (four cells a store) need a
// processor that wideCellCopies says has them; the narrow ones (two cells a store) run anywhere.
bool copyCellsAcross(std::span<const CellPixels* const> cells, std::uint8_t* target,
                     int screenWidth, bool wide);
// The same for `count` cells whose pointers lie `stride` apart, as a block's rows do.
bool copyCellsAcross(const CellPixels* const* cells, std::size_t count, std::size_t stride,
                     std::uint8_t* target, int screenWidth, bool wide);
bool wideCellCopies();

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

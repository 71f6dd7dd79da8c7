/*
 * Holds a compile-time table of named four-colour palettes and looks them up by exact name. A
 * caller gets its own copy of the four colours, or an empty result for an unknown name, which it
 * has to handle.
 */
#pragma once
// The colours that the window shows for colour numbers 0..3. Screenshots always use the first.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace varnok::app {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
using Palette = std::array<Colour, 4>;

struct NamedPalette {
    std::string_view name;
    Palette colours;
};

inline constexpr std::array<NamedPalette, 3> palettes{{
    {"cyan", {{{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}}},
    {"green", {{{0x00, 0x00, 0x00}, {0x55, 0xFF, 0x55}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0x55}}}},
    {"grey", {{{0x00, 0x00, 0x00}, {0x55, 0x55, 0x55}, {0xAA, 0xAA, 0xAA}, {0xFF, 0xFF, 0xFF}}}},
}};

// Names match byte for byte, case included: "grey" finds the third entry, "Grey" finds none.
inline std::optional<Palette> paletteNamed(std::string_view name) {
    for (const NamedPalette& palette : palettes) {
        if (palette.name == name) {
            return palette.colours;
        }
    }
    return std::nullopt;
}

} // namespace varnok::app

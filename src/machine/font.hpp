#pragma once
// The 8 x 8 font of the 256 code page 437 characters used by the text grid and the text screen.
// Row r of character c is one byte, bit 7 the leftmost pixel.

#include <array>
#include <cstdint>

namespace varnok {

using FontGlyph = std::array<std::uint8_t, 8>;
const std::array<FontGlyph, 256>& textFont();

} // namespace varnok

#include "platform/font.hpp"

namespace varnok {

// Placeholder until the drawn font is generated from its source: every character blank.
const std::array<FontGlyph, 256>& textFont() {
    static const std::array<FontGlyph, 256> blank{};
    return blank;
}

} // namespace varnok

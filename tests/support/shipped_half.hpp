#pragma once
// The lower glyph half of a shipped set, as the start-up loads it, for whole-screen tests.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/shipped_glyphs.hpp"
#include "core/state.hpp"

namespace varnok::test {

// The data bytes of the shipped lower glyph file go to the start of the lower half.
inline void loadShippedLowerHalf(EditorState& s, char set = 'E') {
    const std::span<const std::uint8_t> file = shippedLowerGlyphFile(set);
    ASSERT_GE(file.size(), 7u);
    const std::size_t length = file[5] | (file[6] << 8);
    ASSERT_EQ(file.size(), 7 + length);
    s.glyphTable.rewriteHalf(0, [&](std::span<std::uint8_t> half) {
        std::copy(file.begin() + 7, file.end(), half.begin());
    });
}

} // namespace varnok::test

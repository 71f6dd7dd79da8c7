#pragma once
// The drawing the picture benchmarks draw: a full large drawing (130 x 80 cells), every cell a
// different glyph of the shipped set E.

#include <memory>

#include "core/shipped_glyphs.hpp"
#include "core/state.hpp"
#include "export/drawing_picture.hpp"
#include "services/memory_image.hpp"

namespace varnok::bench {

inline std::unique_ptr<EditorState> fullLargeDrawing() {
    auto state = std::make_unique<EditorState>();
    state->glyphTable.rewriteHalf(0, [](std::span<std::uint8_t> half) {
        decodeMemoryImage(shippedLowerGlyphFile('E'), half);
    });
    for (int column = 1; column <= largeDrawingColumns; ++column) {
        for (int row = 1; row <= drawingRowsInUse; ++row) {
            state->drawingStore.set(row, column, 0, static_cast<Int>(33 + (row + column) % 400));
        }
    }
    return state;
}

} // namespace varnok::bench

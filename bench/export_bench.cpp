// The picture of a full large drawing (130 x 80 cells, every one a glyph): making its pixels
// through the editor's cell drawing, and encoding it as PNG, at scale 1, 4 and 8. Peak memory of
// the whole command is measured by export_memory.sh.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/shipped_glyphs.hpp"
#include "export/drawing_picture.hpp"
#include "platform/memory_image.hpp"

namespace varnok {
namespace {

std::unique_ptr<EditorState> fullLargeDrawing() {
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

void pictureOfFullLargeDrawing(benchmark::State& bench) {
    auto state = fullLargeDrawing();
    const auto scale = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        IndexedImage picture =
            drawingPicture(*state, 0, largeDrawingColumns, wholeDrawingBox(largeDrawingColumns),
                           scale, PictureColours::screen);
        benchmark::DoNotOptimize(picture.indices.data());
    }
    bench.SetItemsProcessed(bench.iterations() * largeDrawingColumns * drawingRowsInUse);
}
BENCHMARK(pictureOfFullLargeDrawing)->Arg(1)->Arg(4)->Arg(8)->ArgName("scale");

void encodeFullLargeDrawing(benchmark::State& bench) {
    auto state = fullLargeDrawing();
    const IndexedImage picture =
        drawingPicture(*state, 0, largeDrawingColumns, wholeDrawingBox(largeDrawingColumns),
                       static_cast<int>(bench.range(0)), PictureColours::screen);
    for (auto _ : bench) {
        std::vector<std::uint8_t> bytes = encodeIndexedPng(picture);
        benchmark::DoNotOptimize(bytes.data());
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<long long>(picture.indices.size()));
}
BENCHMARK(encodeFullLargeDrawing)->Arg(1)->Arg(4)->Arg(8)->ArgName("scale");

} // namespace
} // namespace varnok

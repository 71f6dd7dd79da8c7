// The picture of a full large drawing (130 x 80 cells, every one a glyph): making its pixels
// through the editor's cell drawing, and encoding it as PNG, at scale 1, 4 and 8. Peak memory of
// the whole command is measured by export_memory.sh.

#include <benchmark/benchmark.h>

#include <memory>

#include "export/drawing_picture.hpp"
#include "full_drawing.hpp"

namespace varnok {
namespace {

using bench::fullLargeDrawing;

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

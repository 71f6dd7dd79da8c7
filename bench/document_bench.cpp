// PDF and SVG documents against the PNG they stand beside: the export of a full large drawing
// (130 x 80 cells, every one a glyph) at scale 4 as PNG, PDF and SVG, each from the cells to the
// file's bytes; and a whole fast print job as the PNG preview (144 dpi) and as a PDF page.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "export/drawing_picture.hpp"
#include "full_drawing.hpp"
#include "pages/paper_pages.hpp"
#include "pages/vector_pictures.hpp"
#include "print_preview/print_jobs.hpp"
#include "print_preview/print_preview.hpp"

namespace varnok {
namespace {

constexpr int exportScale = 4;

using bench::fullLargeDrawing;

IndexedImage pictureAt(EditorState& state, int scale) {
    return drawingPicture(state, 0, largeDrawingColumns, wholeDrawingBox(largeDrawingColumns),
                          scale, PictureColours::screen);
}

void exportPng(benchmark::State& bench) {
    auto state = fullLargeDrawing();
    for (auto _ : bench) {
        std::vector<std::uint8_t> bytes = encodeIndexedPng(pictureAt(*state, exportScale));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(exportPng)->Unit(benchmark::kMillisecond);

void exportPdf(benchmark::State& bench) {
    auto state = fullLargeDrawing();
    std::size_t size = 0;
    for (auto _ : bench) {
        const std::vector<IndexedImage> pictures{pictureAt(*state, 1)};
        std::vector<std::uint8_t> bytes = picturesAsPdf(pictures, exportScale, PageSetup{});
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bench.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(exportPdf)->Unit(benchmark::kMillisecond);

void exportSvg(benchmark::State& bench) {
    auto state = fullLargeDrawing();
    std::size_t size = 0;
    for (auto _ : bench) {
        std::vector<std::uint8_t> bytes = pictureAsSvg(pictureAt(*state, 1), exportScale);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bench.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(exportSvg)->Unit(benchmark::kMillisecond);

// A fast print job of 98 lines as the editor sends it, the lines' dots taken from the glyphs of
// a drawing's cells, so runs and gaps are those of a real printout.
std::vector<std::uint8_t> fastJob() {
    auto state = fullLargeDrawing();
    const IndexedImage picture = pictureAt(*state, 1);
    std::vector<std::uint8_t> job{27, 64, 13, 10, 27, 51, 24};
    for (int line = 0; line < smallDrawingColumns; ++line) {
        job.insert(job.end(), {27, 76, 192, 3});
        for (int column = 0; column < 960; ++column) {
            std::uint8_t byte = 0;
            for (int pin = 0; pin < 8; ++pin) {
                const int x = line * 8 + pin;
                const int y = (column * 640 / 960) % picture.height;
                byte = static_cast<std::uint8_t>(byte << 1 | (picture.at(x, y) & 1));
            }
            job.push_back(byte);
        }
    }
    job.insert(job.end(), {27, 64, 13, 10});
    return job;
}

void printJobPngPreview(benchmark::State& bench) {
    const std::vector<std::uint8_t> job = fastJob();
    for (auto _ : bench) {
        const PreviewImage preview = renderPrintedPaper(interpretPrinterStream(job), 144);
        IndexedImage image{preview.width, preview.height, preview.strikes, {}};
        for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
            const std::uint8_t grey = previewGrey(strikes);
            image.palette.push_back(Rgb{grey, grey, grey});
        }
        std::vector<std::uint8_t> bytes = encodeIndexedPng(image);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(printJobPngPreview)->Unit(benchmark::kMillisecond);

void printJobPdf(benchmark::State& bench) {
    const std::vector<std::uint8_t> job = fastJob();
    std::size_t size = 0;
    for (auto _ : bench) {
        std::vector<std::uint8_t> bytes = printedPapersAsPdf(printedJobs(job));
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bench.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(printJobPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok

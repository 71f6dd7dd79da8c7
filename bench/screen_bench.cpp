// The screen primitives at the sizes the editor uses them: a whole screen of cells, a fill of
// the whole screen, a full text grid.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "machine/screen.hpp"

namespace varnok {
namespace {

std::vector<Int> glyphImage() {
    std::vector<Int> image{16, 8};
    for (int row = 0; row < 8; ++row) {
        image.push_back(static_cast<Int>(0x1B1B * (row + 1)));
    }
    return image;
}

// What the full editor screen is measured against: writing the 64,000 bytes of a screen.
void memsetScreen(benchmark::State& state) {
    std::array<std::uint8_t, 64'000> screen{};
    std::uint8_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.data());
        std::memset(screen.data(), ++value, screen.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memsetScreen);

void putImageFullScreen(benchmark::State& state) {
    Screen screen;
    setGraphicsMode(screen);
    std::vector<Int> image = glyphImage();
    auto action = state.range(0) == 0 ? PutAction::copy : PutAction::orPixels;
    for (auto _ : state) {
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 40; ++column) {
                putImage(screen, column * 8, row * 8, image, action);
            }
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(putImageFullScreen)->Arg(0)->Arg(1)->ArgName("or");

// Each pass clears the screen first, so every pass fills all 64,000 pixels.
void paintWholeScreen(benchmark::State& state) {
    const Tile tiles[] = {solidTile, fineTile, coarseTile};
    const Tile& tile = tiles[state.range(0)];
    Screen screen;
    setGraphicsMode(screen);
    for (auto _ : state) {
        clearScreen(screen);
        paintRegion(screen, 160, 100, tile);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(paintWholeScreen)->DenseRange(0, 2)->ArgName("tile");

void printTextFullGrid(benchmark::State& state) {
    Screen screen;
    setGraphicsMode(screen);
    std::string line;
    for (int c = 0; c < 40; ++c) {
        line += static_cast<char>('!' + c);
    }
    for (auto _ : state) {
        moveTextCursor(screen, 1, 1);
        for (int row = 1; row <= 25; ++row) {
            printText(screen, line, false); // the deferred wrap moves on to the next row
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(printTextFullGrid);

} // namespace
} // namespace varnok

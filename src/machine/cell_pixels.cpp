// The cells of the editor's screens: eight rows of eight colour bytes, put one at a time or in
// runs across and down, at the cost of the loads and stores they take.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "machine/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

namespace {
// Rows of eight colour bytes at target, one per screen row; true when any pixel changed.
bool copyCellRows(const CellPixels& rows, int height, std::uint8_t* target, int screenWidth) {
    std::uint64_t differs = 0;
    for (int row = 0; row < height; ++row, target += screenWidth) {
        std::uint64_t shown = 0;
        std::memcpy(&shown, target, sizeof shown);
        differs |= rows[static_cast<std::size_t>(row)] ^ shown;
        std::memcpy(target, &rows[static_cast<std::size_t>(row)], sizeof shown);
    }
    return differs != 0;
}

// Two rows of eight colour bytes: of one cell, one above the other, as the cell holds them, or of
// two cells side by side, as the screen does.
using RowPair = std::uint64_t __attribute__((vector_size(16)));

RowPair rowPair(const CellPixels& cell, std::size_t row) {
    RowPair rows;
    std::memcpy(&rows, &cell[row], sizeof rows);
    return rows;
}

// Writes a pair of rows at `at`, returning where they differ from what was there.
RowPair storePair(std::uint8_t* at, RowPair pixels) {
    RowPair shown;
    std::memcpy(&shown, at, sizeof shown);
    std::memcpy(at, &pixels, sizeof pixels);
    return pixels ^ shown;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
constexpr bool wideCellsBuilt = true;

// Four rows of eight colour bytes, as one AVX2 register (most x86 processors of the last ten
// years have them).
using RowQuad = std::uint64_t __attribute__((vector_size(32)));

// Writes four rows at `at`, returning where they differ from what was there.
__attribute__((target("avx2"), always_inline)) inline RowQuad storeQuad(std::uint8_t* at,
                                                                        RowQuad pixels) {
    RowQuad shown;
    std::memcpy(&shown, at, sizeof shown);
    std::memcpy(at, &pixels, sizeof pixels);
    return pixels ^ shown;
}

// Groups of four cells side by side at target (their pointers `stride` apart): four rows of each
// cell read as one load, turned into the rows of the four cells side by side (a 4 x 4 transpose
// of 8-byte rows), each written as one 32-byte store. Returns where the pixels differ from what
// was there, or 0.
__attribute__((target("avx2"))) std::uint64_t copyCellQuads(const CellPixels* const* cells,
                                                            std::size_t stride, std::size_t quads,
                                                            std::uint8_t* target,
                                                            std::size_t width) {
    RowQuad differs{};
    for (std::size_t q = 0; q < quads; ++q, cells += 4 * stride, target += 32) {
        for (std::size_t row = 0; row < 8; row += 4) {
            RowQuad a;
            RowQuad b;
            RowQuad c;
            RowQuad d;
            std::memcpy(&a, &(*cells[0])[row], sizeof a);
            std::memcpy(&b, &(*cells[stride])[row], sizeof b);
            std::memcpy(&c, &(*cells[2 * stride])[row], sizeof c);
            std::memcpy(&d, &(*cells[3 * stride])[row], sizeof d);
            const RowQuad ab02 = __builtin_shufflevector(a, b, 0, 4, 2, 6);
            const RowQuad ab13 = __builtin_shufflevector(a, b, 1, 5, 3, 7);
            const RowQuad cd02 = __builtin_shufflevector(c, d, 0, 4, 2, 6);
            const RowQuad cd13 = __builtin_shufflevector(c, d, 1, 5, 3, 7);
            differs |=
                storeQuad(target + row * width, __builtin_shufflevector(ab02, cd02, 0, 1, 4, 5));
            differs |= storeQuad(target + (row + 1) * width,
                                 __builtin_shufflevector(ab13, cd13, 0, 1, 4, 5));
            differs |= storeQuad(target + (row + 2) * width,
                                 __builtin_shufflevector(ab02, cd02, 2, 3, 6, 7));
            differs |= storeQuad(target + (row + 3) * width,
                                 __builtin_shufflevector(ab13, cd13, 2, 3, 6, 7));
        }
    }
    std::array<std::uint64_t, 4> lanes{};
    std::memcpy(lanes.data(), &differs, sizeof differs);
    return lanes[0] | lanes[1] | lanes[2] | lanes[3];
}

bool wideCellsRun() {
    return __builtin_cpu_supports("avx2") != 0;
}
#else
constexpr bool wideCellsBuilt = false;

std::uint64_t copyCellQuads(const CellPixels* const*, std::size_t, std::size_t, std::uint8_t*,
                            std::size_t) {
    return 0;
}

bool wideCellsRun() {
    return false;
}
#endif

// Cells side by side at target, their pointers `stride` apart, two at a time: two rows of each
// read as one load and written as the two cells' rows side by side, so that each load and store
// moves 16 bytes. True when any pixel changed.
bool copyCellPairs(const CellPixels* const* cells, std::size_t count, std::size_t stride,
                   std::uint8_t* target, std::size_t width) {
    RowPair differs{};
    std::size_t next = 0;
    for (; next + 2 <= count; next += 2, target += 16) {
        const CellPixels& left = *cells[next * stride];
        const CellPixels& right = *cells[(next + 1) * stride];
        for (std::size_t row = 0; row < 8; row += 2) {
            const RowPair a = rowPair(left, row);
            const RowPair b = rowPair(right, row);
            differs |= storePair(target + row * width, __builtin_shufflevector(a, b, 0, 2));
            differs |= storePair(target + (row + 1) * width, __builtin_shufflevector(a, b, 1, 3));
        }
    }
    std::array<std::uint64_t, 2> lanes{};
    std::memcpy(lanes.data(), &differs, sizeof differs);
    const bool last =
        next < count && copyCellRows(*cells[next * stride], 8, target, static_cast<int>(width));
    return last || (lanes[0] | lanes[1]) != 0;
}
} // namespace

bool screen_detail::wideCellCopies() {
    return wideCellsBuilt && wideCellsRun();
}

// Four at a time where the processor can, each store on a 32-byte boundary (one that crosses a
// cache line costs two), the cells before the first boundary and after the last two at a time.
bool screen_detail::copyCellsAcross(const CellPixels* const* cells, std::size_t count,
                                    std::size_t stride, std::uint8_t* target, int screenWidth,
                                    bool wide) {
    const auto width = static_cast<std::size_t>(screenWidth);
    if (!wide || !wideCellsBuilt) {
        return copyCellPairs(cells, count, stride, target, width);
    }
    const auto skew = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(target) % 32);
    const std::size_t lead = skew % 8 == 0 ? std::min(count, (32 - skew) % 32 / 8) : 0;
    const std::size_t quads = (count - lead) / 4;
    const bool before = copyCellPairs(cells, lead, stride, target, width);
    const std::uint64_t across =
        copyCellQuads(cells + lead * stride, stride, quads, target + 8 * lead, width);
    const std::size_t done = lead + 4 * quads;
    const bool after =
        copyCellPairs(cells + done * stride, count - done, stride, target + 8 * done, width);
    return before || across != 0 || after;
}

bool screen_detail::copyCellsAcross(std::span<const CellPixels* const> cells, std::uint8_t* target,
                                    int screenWidth, bool wide) {
    return copyCellsAcross(cells.data(), cells.size(), 1, target, screenWidth, wide);
}

void putCellPixels(Screen& screen, int x, int y, const CellPixels& rows) {
    requireGraphicsMode(screen);
    requireOnScreen(screen, x, y);
    requireOnScreen(screen, x + 7, y + 7);
    bumpRevisionIf(screen, copyCellRows(rows, 8, &pixelAt(screen, x, y), screen.width()));
    screen.lastX = x;
    screen.lastY = y;
}

void putCellRun(Screen& screen, int x, int y, CellRun run,
                std::span<const CellPixels* const> cells) {
    if (cells.empty()) {
        return;
    }
    const int length = 8 * static_cast<int>(cells.size());
    const bool across = run == CellRun::across;
    requireGraphicsMode(screen);
    requireOnScreen(screen, x, y);
    requireOnScreen(screen, x + (across ? length : 8) - 1, y + (across ? 8 : length) - 1);
    const int width = screen.width();
    std::uint8_t* target = &pixelAt(screen, x, y);
    bool changed = false;
    if (across) {
        changed = copyCellsAcross(cells, target, width, wideCellCopies());
    } else {
        for (const CellPixels* rows : cells) {
            changed = copyCellRows(*rows, 8, target, width) || changed;
            target += 8 * width;
        }
    }
    bumpRevisionIf(screen, changed);
    screen.lastX = across ? x + length - 8 : x;
    screen.lastY = across ? y : y + length - 8;
}

void putCellBlock(Screen& screen, int x, int y, CellBlock block,
                  std::span<const CellPixels* const> cells) {
    if (block.columns <= 0 || block.rows <= 0 ||
        cells.size() !=
            static_cast<std::size_t>(block.columns) * static_cast<std::size_t>(block.rows)) {
        fail(err::illegalFunctionCall);
    }
    requireGraphicsMode(screen);
    requireOnScreen(screen, x, y);
    requireOnScreen(screen, x + 8 * block.columns - 1, y + 8 * block.rows - 1);
    const int width = screen.width();
    const auto rows = static_cast<std::size_t>(block.rows);
    const bool wide = wideCellCopies();
    bool changed = false;
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint8_t* target = &pixelAt(screen, x, y + 8 * static_cast<int>(row));
        changed = copyCellsAcross(&cells[row], static_cast<std::size_t>(block.columns), rows,
                                  target, width, wide) ||
                  changed;
    }
    bumpRevisionIf(screen, changed);
    screen.lastX = x + 8 * (block.columns - 1);
    screen.lastY = y + 8 * (block.rows - 1);
}

} // namespace varnok

#include "view/shown_cells.hpp"

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace varnok {

namespace {
// What each of `count` drawing cells shows, as cellPixelsOf says, from the table's pixels.
// Negative numbers are 32,768 and above as 16 bits, so they name no glyph either.
void shownCellsNarrow(const Int* numbers, std::size_t count, const CellPixels* glyphs,
                      const CellPixels** shown) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<std::uint16_t>(numbers[i]);
        const bool empty = number >= glyphCount || (number & ~std::uint16_t{32}) == 0;
        shown[i] = empty ? &blankCellPixels : glyphs + number;
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same four cells at a time in AVX2 registers: the window's cells are looked up by the
// hundred, and one at a time the lookup costs as much as copying their pixels.
__attribute__((target("avx2"))) void shownCellsWide(const Int* numbers, std::size_t count,
                                                    const CellPixels* glyphs,
                                                    const CellPixels** shown) {
    const __m256i table = _mm256_set1_epi64x(reinterpret_cast<long long>(glyphs));
    const __m256i blank = _mm256_set1_epi64x(reinterpret_cast<long long>(&blankCellPixels));
    const __m256i lastGlyph = _mm256_set1_epi64x(glyphCount - 1);
    const __m256i allButBlank = _mm256_set1_epi64x(0xFFFF & ~32);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256i number =
            _mm256_cvtepu16_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(numbers + i)));
        const __m256i empty = _mm256_or_si256(
            _mm256_cmpgt_epi64(number, lastGlyph),
            _mm256_cmpeq_epi64(_mm256_and_si256(number, allButBlank), _mm256_setzero_si256()));
        const __m256i named = _mm256_add_epi64(table, _mm256_slli_epi64(number, 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(shown + i),
                            _mm256_blendv_epi8(named, blank, empty));
    }
    shownCellsNarrow(numbers + i, count - i, glyphs, shown + i);
}

bool wideLookups() {
    return __builtin_cpu_supports("avx2") != 0;
}
#else
void shownCellsWide(const Int* numbers, std::size_t count, const CellPixels* glyphs,
                    const CellPixels** shown) {
    shownCellsNarrow(numbers, count, glyphs, shown);
}

bool wideLookups() {
    return false;
}
#endif

} // namespace

void shownCells(std::span<const Int> numbers, const GlyphTable& table, const CellPixels** shown,
                bool wide) {
    const CellPixels* glyphs = table.allPixels().data();
    (wide ? shownCellsWide : shownCellsNarrow)(numbers.data(), numbers.size(), glyphs, shown);
}

bool wideShownCells() {
    return wideLookups();
}

} // namespace varnok

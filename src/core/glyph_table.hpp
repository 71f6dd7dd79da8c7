#pragma once
// The table of 8,192 glyphs of eight 16-bit rows. It keeps its words in the byte order of the
// glyph files, and beside them each glyph's rows in drawing order and its image already expanded
// to colour bytes, both kept current by the table's own writes: drawing a cell is a copy of
// eight rows. Every write goes through the
// table, and each half's revision moves with a change of its words.

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "core/drawing_store.hpp"
#include "machine/screen.hpp"

namespace varnok {

inline constexpr int glyphCount = 8192;
inline constexpr int glyphsPerHalf = 4096;
inline constexpr int halfBytes = 65536;

using GlyphRows = std::array<std::uint16_t, 8>;
using GlyphHalfBytes = std::span<const std::uint8_t, halfBytes>;

// Allocates on 64-byte boundaries, the size of a cache line.
template <typename T> struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t alignment{64};
    CacheLineAllocator() = default;
    template <typename U> explicit CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), alignment)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, alignment); }
    bool operator==(const CacheLineAllocator&) const = default;
};

// Two halves of 4,096 glyphs, each stored plane by plane: word w of glyph g (relative to its
// half) at word index g + 4096 w of the half, so the half's bytes are those of its file.
class GlyphTable {
  public:
    GlyphTable() = default;
    GlyphTable(const GlyphTable&) = default;
    // Assigning a table replaces both halves, each change reported as any other.
    GlyphTable& operator=(const GlyphTable& other);

    std::uint16_t word(long long glyph, long long row) const;
    // Writes one row word (both indexes checked, error 9, nothing touched).
    void setWord(long long glyph, long long row, std::uint16_t value);
    // All eight row words of a glyph, its number checked once (error 9).
    const GlyphRows& rowsOf(long long glyph) const;
    // The glyph's 8 x 8 pixels as colour bytes, for putCellPixels.
    const CellPixels& pixelsOf(long long glyph) const;
    // Every glyph's pixels, glyph 0 first: for drawing many cells without a check for each.
    std::span<const CellPixels, glyphCount> allPixels() const {
        return std::span<const CellPixels, glyphCount>(pixels_.data(), glyphCount);
    }

    // The 65,536 bytes of half 0 (glyphs 0..4095) or 1 (4096..8191), as its file holds them.
    GlyphHalfBytes halfBytesOf(int half) const;
    void replaceHalf(int half, GlyphHalfBytes bytes);
    // Both halves to zero.
    void clear();
    // Fills a copy of the half and replaces the half with it, also when `fill` throws: a file
    // cut short leaves what it held.
    template <typename Fill> void rewriteHalf(int half, Fill fill);

    // Moves with every change of the half's words.
    Revision revision(int half) const;

  private:
    std::array<std::uint16_t, glyphCount * 8> words_{};
    std::array<GlyphRows, glyphCount> rows_{};
    // On the heap: 512 KB, which would make every state that holds a table that much larger. Each
    // glyph's pixels on a cache line of their own, so that copying a cell never loads across two.
    std::vector<CellPixels, CacheLineAllocator<CellPixels>> pixels_ =
        std::vector<CellPixels, CacheLineAllocator<CellPixels>>(glyphCount);
    std::array<Revision, 2> revisions_{};
};

inline const GlyphRows& GlyphTable::rowsOf(long long glyph) const {
    checkIndex(glyph, 0, glyphCount - 1);
    return rows_[static_cast<std::size_t>(glyph)];
}

inline const CellPixels& GlyphTable::pixelsOf(long long glyph) const {
    checkIndex(glyph, 0, glyphCount - 1);
    return pixels_[static_cast<std::size_t>(glyph)];
}

template <typename Fill> void GlyphTable::rewriteHalf(int half, Fill fill) {
    rewriteCopy(halfBytesOf(half), fill, [&](GlyphHalfBytes bytes) { replaceHalf(half, bytes); });
}

} // namespace varnok

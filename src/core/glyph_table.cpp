/*
 * Keeps each glyph in three forms: words in file order, rows by glyph, and pixels as colour bytes.
 * setWord and replaceHalf are where the words change; both refresh the other two forms and move
 * the half's revision, and both return early when nothing differs. Assignment and clear go through
 * replaceHalf.
 */
#include "core/glyph_table.hpp"

#include <cstring>
#include <vector>

namespace varnok {

namespace {
std::size_t wordIndex(long long glyph, long long row) {
    checkIndex(glyph, 0, glyphCount - 1);
    checkIndex(row, 0, 7);
    const long long half = glyph / glyphsPerHalf;
    // Glyph 4098, row 3 is glyph 2 of half 1: 32,768 + 2 + 12,288 = 45,058.
    return static_cast<std::size_t>(half * glyphsPerHalf * 8 + (glyph % glyphsPerHalf) +
                                    glyphsPerHalf * row);
}
} // namespace

GlyphTable& GlyphTable::operator=(const GlyphTable& other) {
    if (this != &other) {
        replaceHalf(0, other.halfBytesOf(0));
        replaceHalf(1, other.halfBytesOf(1));
    }
    return *this;
}

std::uint16_t GlyphTable::word(long long glyph, long long row) const {
    return words_[wordIndex(glyph, row)];
}

void GlyphTable::setWord(long long glyph, long long row, std::uint16_t value) {
    const std::size_t index = wordIndex(glyph, row);
    if (words_[index] == value) {
        return;
    }
    words_[index] = value;
    const auto g = static_cast<std::size_t>(glyph);
    const auto w = static_cast<std::size_t>(row);
    rows_[g][w] = value;
    pixels_[g][w] = rowWordPixels(value);
    // Each half counts its own changes, so a revision can be compared only with earlier ones of
    // the same half.
    ++revisions_[static_cast<std::size_t>(glyph / glyphsPerHalf)];
}

GlyphHalfBytes GlyphTable::halfBytesOf(int half) const {
    checkIndex(half, 0, 1);
    const auto* first = reinterpret_cast<const std::uint8_t*>(words_.data()) +
                        static_cast<std::size_t>(half) * halfBytes;
    return GlyphHalfBytes(first, halfBytes);
}

void GlyphTable::replaceHalf(int half, GlyphHalfBytes bytes) {
    checkIndex(half, 0, 1);
    const auto h = static_cast<std::size_t>(half);
    std::uint16_t* first = words_.data() + h * glyphsPerHalf * 8;
    // Equal bytes must not move the revision, and the expansion of 4,096 glyphs is spared.
    if (std::memcmp(first, bytes.data(), halfBytes) == 0) {
        return;
    }
    std::memcpy(first, bytes.data(), halfBytes);
    for (std::size_t g = 0; g < static_cast<std::size_t>(glyphsPerHalf); ++g) {
        for (std::size_t w = 0; w < 8; ++w) {
            // The rows of one glyph lie 4,096 words apart, one in each plane.
            const std::uint16_t value = first[g + glyphsPerHalf * w];
            rows_[h * glyphsPerHalf + g][w] = value;
            pixels_[h * glyphsPerHalf + g][w] = rowWordPixels(value);
        }
    }
    // One move for the whole replacement, however many words differ.
    ++revisions_[h];
}

void GlyphTable::clear() {
    const std::vector<std::uint8_t> zeros(halfBytes, 0);
    replaceHalf(0, GlyphHalfBytes(zeros.data(), halfBytes));
    replaceHalf(1, GlyphHalfBytes(zeros.data(), halfBytes));
}

Revision GlyphTable::revision(int half) const {
    checkIndex(half, 0, 1);
    return revisions_[static_cast<std::size_t>(half)];
}

} // namespace varnok

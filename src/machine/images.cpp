/*
 * Copies rectangles of the screen into word buffers and draws them back, packing one byte per
 * pixel into two bits and unpacking it again. A buffer starts with the width in bits and the
 * height in rows, and the packed rows follow from word 2; getImage writes this form and putImage
 * reads it. Both check the mode, the corners and the buffer's length before they write anything.
 * putImage draws images of 16 bits a row through putCellRows and others through putRow.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "machine/screen_pixels.hpp"

namespace varnok {

using namespace screen_detail;

namespace {
// Rows are packed bytes, four pixels to a byte with the leftmost in bits 7-6; the bytes lie in
// the words low byte first, so a glyph row word holds pixels 0-3 in its low byte.
std::size_t rowBytes(long long widthBits) {
    return static_cast<std::size_t>((widthBits + 7) / 8);
}

std::size_t wordsFor(long long widthBits, long long height) {
    // Two header words, then the bytes of all rows rounded up to whole words. Rows aren't padded
    // to words: 3 pixels by 3 rows take 1 byte a row, so 3 bytes, 2 words, 4 with the header.
    return 2 + (rowBytes(widthBits) * static_cast<std::size_t>(height) + 1) / 2;
}

std::uint8_t byteAt(std::span<const Int> buffer, std::size_t index) {
    auto word = static_cast<std::uint16_t>(buffer[2 + index / 2]);
    return static_cast<std::uint8_t>(word >> (8 * (index % 2)));
}

// Only sets bits, so the words must be cleared beforehand, as getImage does.
void orByte(std::span<Int> buffer, std::size_t index, unsigned bits) {
    auto& word = buffer[2 + index / 2];
    auto merged = static_cast<std::uint16_t>(word) | (bits << (8 * (index % 2)));
    word = static_cast<Int>(static_cast<std::uint16_t>(merged));
}

static_assert(std::endian::native == std::endian::little, "pixels are gathered in words");

// The four pixels of a packed byte as the bytes of a word, leftmost pixel at the lowest address.
constexpr std::array<std::uint32_t, 256> pixelQuads = [] {
    std::array<std::uint32_t, 256> quads{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned p = 0; p < 4; ++p) {
            // Byte 0x1B holds the pixels 0, 1, 2, 3 and gives 0x03020100.
            quads[byte] |= ((byte >> (6 - 2 * p)) & 3u) << (8 * p);
        }
    }
    return quads;
}();

int pixelOf(std::span<const Int> buffer, std::size_t rowStart, int x) {
    std::uint8_t byte = byteAt(buffer, rowStart + static_cast<std::size_t>(x / 4));
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

// Draws one image row at target: eight pixels at a time from two packed bytes, the pixels of a
// last partial group one by one. Returns true when any pixel changed.
bool putRow(std::span<const Int> buffer, std::size_t rowStart, int width, PutAction action,
            std::uint8_t* target) {
    bool changed = false;
    int x = 0;
    for (std::size_t index = rowStart; x + 8 <= width; x += 8, index += 2) {
        // Gathered from bytes, because a row that starts at an odd byte begins in the high half of
        // a word.
        const auto word =
            static_cast<std::uint16_t>(byteAt(buffer, index) | byteAt(buffer, index + 1) << 8);
        std::uint64_t pixels = rowWordPixels(word);
        std::uint64_t shown = 0;
        std::memcpy(&shown, target + x, sizeof shown);
        if (action == PutAction::orPixels) {
            // Each pixel has its own byte, so colours merge without touching their neighbours: 1
            // over 2 gives 3.
            pixels |= shown;
        }
        changed = changed || pixels != shown;
        std::memcpy(target + x, &pixels, sizeof pixels);
    }
    for (; x < width; ++x) {
        auto colour = static_cast<std::uint8_t>(pixelOf(buffer, rowStart, x));
        if (action == PutAction::orPixels) {
            colour = static_cast<std::uint8_t>(colour | target[x]);
        }
        if (target[x] != colour) {
            target[x] = colour;
            changed = true;
        }
    }
    return changed;
}

// Rows of eight pixels, one word each, as the cells of a drawing are: the common case.
bool putCellRows(std::span<const Int> buffer, int height, PutAction action, std::uint8_t* target,
                 int screenWidth) {
    std::uint64_t differs = 0;
    for (int row = 0; row < height; ++row, target += screenWidth) {
        // A row of 16 bits fills exactly one word, so row r is word 2 + r and no stride is needed.
        std::uint64_t pixels = rowWordPixels(static_cast<std::uint16_t>(buffer[2 + row]));
        std::uint64_t shown = 0;
        std::memcpy(&shown, target, sizeof shown);
        if (action == PutAction::orPixels) {
            pixels |= shown;
        }
        differs |= pixels ^ shown;
        std::memcpy(target, &pixels, sizeof pixels);
    }
    return differs != 0;
}

void requireWords(std::size_t have, std::size_t need) {
    if (have < need) {
        fail(err::illegalFunctionCall);
    }
}
} // namespace

std::uint64_t rowWordPixels(std::uint16_t word) {
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. The high byte holds
    // pixels 4-7, which land at the higher addresses.
    return pixelQuads[word & 0xFFu] | std::uint64_t{pixelQuads[word >> 8]} << 32;
}

std::size_t imageWords(int widthPixels, int heightRows) {
    // Negative sizes count as zero, which leaves just the two header words.
    return wordsFor(2LL * std::max(widthPixels, 0), std::max(heightRows, 0));
}

void getImage(Screen& screen, int x1, int y1, int x2, int y2, std::span<Int> buffer) {
    requireGraphicsMode(screen);
    requireOnScreen(screen, x1, y1);
    requireOnScreen(screen, x2, y2);
    int left = std::min(x1, x2);
    int top = std::min(y1, y2);
    int width = std::abs(x2 - x1) + 1;
    int height = std::abs(y2 - y1) + 1;
    std::size_t words = imageWords(width, height);
    requireWords(buffer.size(), words);
    // Old bits would otherwise mix with the new pixels; words past the image keep their contents.
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(words), Int{0});
    buffer[0] = static_cast<Int>(2 * width);
    buffer[1] = static_cast<Int>(height);
    std::size_t stride = rowBytes(2LL * width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned colour = screen.pixel(left + x, top + y);
            std::size_t index =
                stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 4);
            orByte(buffer, index, colour << (6 - 2 * (x % 4)));
        }
    }
    screen.lastX = x2;
    screen.lastY = y2;
}

void putImage(Screen& screen, int x, int y, std::span<const Int> buffer, PutAction action) {
    requireGraphicsMode(screen);
    // The header must be there before its sizes can be read, hence a second length check once they
    // are known.
    requireWords(buffer.size(), 2);
    int widthBits = buffer[0];
    int height = buffer[1];
    if (widthBits < 0 || height < 0) {
        fail(err::illegalFunctionCall);
    }
    requireWords(buffer.size(), wordsFor(widthBits, height));
    int width = widthBits / 2;
    requireOnScreen(screen, x, y);
    // A width or height of 0 draws nothing, yet x, y must still be on the screen; max keeps the
    // far corner from falling before it.
    requireOnScreen(screen, x + std::max(width - 1, 0), y + std::max(height - 1, 0));
    bool changed = false;
    if (widthBits == 16) {
        changed = putCellRows(buffer, height, action, &pixelAt(screen, x, y), screen.width());
    } else {
        const std::size_t stride = rowBytes(widthBits);
        for (int row = 0; row < height; ++row) {
            // putRow stands before || so that it runs for every row, even once a change is known.
            changed = putRow(buffer, stride * static_cast<std::size_t>(row), width, action,
                             &pixelAt(screen, x, y + row)) ||
                      changed;
        }
    }
    bumpRevisionIf(screen, changed);
    screen.lastX = x;
    screen.lastY = y;
}

} // namespace varnok

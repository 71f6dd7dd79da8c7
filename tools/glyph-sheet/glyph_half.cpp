/*
 * Loads a glyph file into a fixed 65536-byte image and unpacks single glyphs from it. pictureOf
 * does not check g: the image holds 0..4095, whose last byte is 2 * 4095 + 8192 * 7 + 1 = 65535.
 */
#include "glyph-sheet/glyph_half.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace varnok::tools {

std::vector<std::uint8_t> readHalf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    if (file.size() < 7 || file[0] != 0xFD) {
        throw std::runtime_error(path + ": not a memory-image file");
    }
    std::vector<std::uint8_t> half(65536, 0);
    // The length is stored low byte first. A file shorter than it claims leaves zeros at the end.
    const std::size_t length = std::min<std::size_t>(file[5] | (file[6] << 8), file.size() - 7);
    std::copy(file.begin() + 7, file.begin() + 7 + static_cast<std::ptrdiff_t>(length),
              half.begin());
    return half;
}

Picture pictureOf(const std::vector<std::uint8_t>& half, int g) {
    Picture picture{};
    for (int w = 0; w < 8; ++w) {
        const auto at = static_cast<std::size_t>(2 * g + 8192 * w);
        const unsigned word = half[at] | (half[at + 1] << 8);
        for (int x = 0; x < 8; ++x) {
            // The low byte holds the left four pixels, leftmost in the top bits: x = 5 takes the
            // high byte shifted by 4.
            const unsigned byte = x < 4 ? word & 0xFF : word >> 8;
            picture[static_cast<std::size_t>(w)][static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((byte >> (6 - 2 * (x % 4))) & 3);
        }
    }
    return picture;
}

} // namespace varnok::tools

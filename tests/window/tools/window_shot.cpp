// window_shot: turns a window dump of xwd into an indexed PNG of the window's colour numbers
// (the default colours: black, cyan, magenta, white; any other colour is an error), and compares
// it with a reviewed reference.
//
//   window_shot DUMP.xwd OUT.png                 write the picture
//   window_shot DUMP.xwd OUT.png REFERENCE.png   also compare; exit 1 when they differ
//
// Only the 24- and 32-bit true-colour dumps of a virtual display are read.

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/png_image.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t card32(const Bytes& data, std::size_t at, bool msbFirst) {
    if (at + 4 > data.size()) {
        throw std::runtime_error("the dump is cut short");
    }
    const std::uint32_t b0 = data[at], b1 = data[at + 1], b2 = data[at + 2], b3 = data[at + 3];
    return msbFirst ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
}

int shiftOf(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

varnok::IndexedImage decode(const Bytes& dump) {
    // The header is 25 big-endian words: header size, version 7, format, depth, width, height,
    // x offset, byte order, unit, bit order, pad, bits per pixel, bytes per line, visual class,
    // the red, green and blue masks, bits per rgb, colour map entries, colours, the window's
    // width, height, x, y and border.
    const auto word = [&](int index) {
        return card32(dump, 4 * static_cast<std::size_t>(index), true);
    };
    if (word(1) != 7) {
        throw std::runtime_error("not an X window dump of version 7");
    }
    const std::uint32_t headerSize = word(0);
    const int width = static_cast<int>(word(4));
    const int height = static_cast<int>(word(5));
    const bool msbFirst = word(7) != 0;
    const std::uint32_t bitsPerPixel = word(11);
    const std::uint32_t bytesPerLine = word(12);
    const std::array<std::uint32_t, 3> masks{word(14), word(15), word(16)};
    const std::uint32_t colours = word(19);
    if (bitsPerPixel != 32) {
        throw std::runtime_error("only 32 bits a pixel are read");
    }
    const std::size_t pixels = headerSize + 12 * static_cast<std::size_t>(colours);
    varnok::IndexedImage image;
    image.width = width;
    image.height = height;
    image.palette.assign(varnok::screenshotPalette.begin(), varnok::screenshotPalette.end());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value =
                card32(dump, pixels + y * bytesPerLine + 4 * static_cast<std::size_t>(x), msbFirst);
            varnok::Rgb rgb{};
            for (std::size_t c = 0; c < 3; ++c) {
                rgb[c] = static_cast<std::uint8_t>((value & masks[c]) >> shiftOf(masks[c]));
            }
            int index = -1;
            for (std::size_t i = 0; i < varnok::screenshotPalette.size(); ++i) {
                if (varnok::screenshotPalette[i] == rgb) {
                    index = static_cast<int>(i);
                }
            }
            if (index < 0) {
                throw std::runtime_error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                         ") has a colour that is none of the four");
            }
            image.indices.push_back(static_cast<std::uint8_t>(index));
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: window_shot DUMP.xwd OUT.png [REFERENCE.png]\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        const Bytes dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const varnok::IndexedImage image = decode(dump);
        varnok::writeIndexedPng(argv[2], image);
        if (argc == 4) {
            const varnok::IndexedImage reference = varnok::readIndexedPng(argv[3]);
            if (reference.width != image.width || reference.height != image.height ||
                reference.indices != image.indices) {
                std::cerr << "window_shot: " << argv[2] << " differs from " << argv[3] << "\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "window_shot: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

// window_shot: turns a window dump of xwd into a PNG of its colours, and compares it with a
// reviewed reference pixel by pixel. The panel's text is smoothed, so every colour counts.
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

#include <png.h>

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

struct RgbImage {
    int width = 0;
    int height = 0;
    Bytes rgb; // three bytes a pixel, row by row
};

RgbImage decode(const Bytes& dump) {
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
    RgbImage image;
    image.width = static_cast<int>(word(4));
    image.height = static_cast<int>(word(5));
    const bool msbFirst = word(7) != 0;
    const std::uint32_t bitsPerPixel = word(11);
    const std::uint32_t bytesPerLine = word(12);
    const std::array<std::uint32_t, 3> masks{word(14), word(15), word(16)};
    const std::uint32_t colours = word(19);
    if (bitsPerPixel != 32) {
        throw std::runtime_error("only 32 bits a pixel are read");
    }
    const std::size_t pixels = headerSize + 12 * static_cast<std::size_t>(colours);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t value =
                card32(dump, pixels + y * bytesPerLine + 4 * static_cast<std::size_t>(x), msbFirst);
            for (std::size_t c = 0; c < 3; ++c) {
                image.rgb.push_back(
                    static_cast<std::uint8_t>((value & masks[c]) >> shiftOf(masks[c])));
            }
        }
    }
    return image;
}

void writePng(const char* path, const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&png, path, 0, image.rgb.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("cannot write ") + path + ": " + png.message);
    }
}

RgbImage readPng(const char* path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path) == 0) {
        throw std::runtime_error(std::string("cannot read ") + path + ": " + png.message);
    }
    png.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("cannot read ") + path + ": " + png.message);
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
        const RgbImage image = decode(dump);
        writePng(argv[2], image);
        if (argc == 4) {
            const RgbImage reference = readPng(argv[3]);
            if (reference.width != image.width || reference.height != image.height ||
                reference.rgb != image.rgb) {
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

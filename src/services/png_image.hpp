#pragma once
// Indexed-colour PNG files: the form of screenshots and of the reviewed reference screens. One
// image pixel per screen pixel, one byte per pixel, so a pixel's index is its colour number.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "machine/screen.hpp"

namespace varnok {

using Rgb = std::array<std::uint8_t, 3>;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices; // row-major, width * height entries
    std::vector<Rgb> palette;

    std::uint8_t at(int x, int y) const {
        return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

// Raised when a PNG cannot be written or read; the message names the file.
class PngError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The screen's colours as written into screenshots: black, cyan, magenta, white.
inline constexpr std::array<Rgb, 4> screenshotPalette{Rgb{0x00, 0x00, 0x00}, Rgb{0x55, 0xFF, 0xFF},
                                                      Rgb{0xFF, 0x55, 0xFF}, Rgb{0xFF, 0xFF, 0xFF}};

// Writes an 8-bit palette PNG, whole or not at all: a new version renamed over the old file.
// Every index must name an entry of the palette. It checks nothing about what it replaces: the
// program's pictures go through picture_files.hpp, which does.
void writeIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// The same as the bytes of a PNG file, for a caller that stores them whole or not at all.
std::vector<std::uint8_t> encodeIndexedPng(const IndexedImage& image);
// Reads a palette PNG of any bit depth back into one index per pixel.
IndexedImage readIndexedPng(const std::filesystem::path& path);

// The screen as an image: 320 x 200 in graphics mode, 640 x 200 for the text screen.
IndexedImage screenImage(const Screen& screen);
void writeScreenPng(const std::filesystem::path& path, const Screen& screen);

} // namespace varnok

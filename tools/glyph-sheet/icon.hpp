#pragma once
// The program's icon: a loop of set E's symbols in whole-pixel blocks on a plate of the screen's
// black with rounded, transparent corners. One picture for the desktop's PNGs and the window's.

#include <cstdint>
#include <string>
#include <vector>

namespace varnok::tools {

struct RgbaImage {
    int size = 0;                    // width and height
    std::vector<std::uint8_t> bytes; // R, G, B, A per pixel, row by row
};

RgbaImage drawIcon(const std::vector<std::uint8_t>& half, int size);
void writeIconPng(const std::string& path, const RgbaImage& icon);
// The icon as C++ data: varnok::windowIconSize and varnok::windowIconPixels (RGBA bytes).
void writeIconSource(const std::string& path, const RgbaImage& icon);

} // namespace varnok::tools

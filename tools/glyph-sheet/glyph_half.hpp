#pragma once
// The glyphs of a lower-half glyph file (VNK-CHR.DAx), read as the editor reads them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnok::tools {

// An 8 x 8 picture of colours 0..3.
using Picture = std::array<std::array<std::uint8_t, 8>, 8>;
// Cells of glyph numbers, row by row; blankCell is an empty cell.
using Layout = std::vector<std::vector<int>>;
inline constexpr int blankCell = 32;

// The file's 64 kB of data: word w of glyph g at byte 2g + 8192w.
std::vector<std::uint8_t> readHalf(const std::string& path);
Picture pictureOf(const std::vector<std::uint8_t>& half, int g);

} // namespace varnok::tools

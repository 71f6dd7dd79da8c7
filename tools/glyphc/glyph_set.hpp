#pragma once
// Assembling the lower half of a glyph set from its three sources, checking the glyph roles, and
// packing the result into a lower-half glyph file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "glyphc/glyph_source.hpp"

namespace varnok::glyphs {

// Which source a role's glyph comes from.
enum class RoleSource { font, common, set };

struct Role {
    int number;
    std::string description;
    RoleSource source;
};

// Every glyph a lower half must define, in number order.
const std::vector<Role>& lowerHalfRoles();

// The text font: all 256 characters, drawn in colours 0 and 3 only, 32 blank.
void checkFont(const SourceFile& font);

// Font characters 33..127, then the common glyphs, then the set's own; a number defined in two
// of them, a missing role or a glyph 4095 that reaches the byte a file never holds is a
// SourceError.
std::map<int, SourceGlyph> assembleLowerHalf(const SourceFile& font, const SourceFile& common,
                                             const SourceFile& set);

// One pixel row as a row word: pixels 0..3 in bits 7-6 down to 1-0, pixels 4..7 in bits 15-14
// down to 9-8.
std::uint16_t rowWord(const std::array<std::uint8_t, 8>& row);
// One pixel row as a font byte, bit 7 the leftmost pixel, set where the colour is not 0.
std::uint8_t fontRowByte(const std::array<std::uint8_t, 8>& row);

inline constexpr std::size_t memoryImageHeaderBytes = 7;
inline constexpr std::size_t lowerFileDataBytes = 65535;

// The lower-half glyph file: memory-image header (mark 0xFD, segment 0, offset 0, length 65535)
// and the first 65,535 bytes of the half, word w of glyph g at byte 2g + 8192w.
std::vector<std::uint8_t> lowerHalfFile(const std::map<int, SourceGlyph>& glyphs);

} // namespace varnok::glyphs

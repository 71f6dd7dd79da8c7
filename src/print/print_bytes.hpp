#pragma once
// How a drawing becomes printer bytes: which pixels print, how the eight rows of a glyph become
// the twelve dot columns of a cell, and the bytes of fast printing and of each corrected pass.
// Pure functions; the printing operations only send what these produce.

#include <array>
#include <cstdint>
#include <span>

#include "core/state.hpp"

namespace varnok {

inline constexpr int printedRows = 80;
inline constexpr int bytesPerCell = 12;
inline constexpr int bytesPerLine = printedRows * bytesPerCell; // 960 dot columns

// The glyph row behind each of the twelve dot columns of a cell. Rows 6, 4, 3 and 1 are sent
// twice, which stretches the cell to twelve columns so that it prints about as wide as tall.
inline constexpr std::array<int, bytesPerCell> cellRowOrder{7, 6, 6, 5, 4, 4, 3, 3, 2, 1, 1, 0};

using CellBytes = std::array<std::uint8_t, bytesPerCell>;

// A pixel (0..7, left to right) of a glyph row word prints a dot when the low bit of its colour
// is set: colours 1 and 3 print, 0 and 2 do not.
bool pixelDot(std::uint16_t rowWord, int pixel);

// Fast printing: pixel p drives pin bit 7 - p, so the leftmost pixel is the top dot.
std::uint8_t fastByte(std::uint16_t rowWord);

// The passes of corrected printing; each uses only the upper pins of the head.
enum class Pass {
    first,         // pixels 0..3 on pins 7..4, every column
    secondFourPin, // pixels 4..7 on pins 7..4, columns not a multiple of 3
    secondTwoPin,  // pixels 4, 5 on pins 7, 6, columns that are a multiple of 3
    third,         // pixels 6, 7 on pins 7, 6, columns that are a multiple of 3
};

enum class Output { positive, negative };

bool isFourPin(Pass pass);
// The byte of one glyph row in a pass. Negative output inverts the pins the pass uses.
std::uint8_t passByte(std::uint16_t rowWord, Pass pass, Output output);
// The byte each of the twelve columns of a blank cell sends in a pass: 0, or in negative output
// all used pins (240 for four pins, 192 for two).
std::uint8_t blankPassByte(Pass pass, Output output);

// Glyphs 0 and 32 print as a blank cell.
bool isBlankGlyph(Int glyph);
CellBytes fastCellBytes(const GlyphTable& table, Int glyph);
CellBytes passCellBytes(const GlyphTable& table, Int glyph, Pass pass, Output output);

// The passes that follow the first pass of a line, chosen by its column number.
std::span<const Pass> passesAfterFirst(long long column);

// The advance after a pass from printer code 4: P4 - 1 after a four-pin pass, P4 / 2 - 1 rounded
// half to even after a two-pin pass. The caller makes it a byte only when it is sent.
long long advanceValue(Int p4, Pass pass);

} // namespace varnok

/*
 * Turns the packed pixel rows of a glyph into bytes for the print head, either all eight pixels in
 * one byte or split over several passes. Every byte is built from pixelDot, which alone knows the
 * order of the bits in a row word. The cell functions answer blank glyphs before they touch the
 * table and otherwise take the rows in the order of cellRowOrder.
 */
#include "print/print_bytes.hpp"

namespace varnok {

namespace {
struct PassPins {
    int firstPixel;
    int pixelCount;
};

// Which pixels of the row a pass prints. The second four-pin pass covers pixels 4 to 7, the same
// ones that the second two-pin pass and the third share.
PassPins pinsOf(Pass pass) {
    switch (pass) {
    case Pass::first:
        return {0, 4};
    case Pass::secondFourPin:
        return {4, 4};
    case Pass::secondTwoPin:
        return {4, 2};
    case Pass::third:
        return {6, 2};
    }
    return {0, 4};
}

// The pins a pass uses, all fired: 240 for pins 7..4, 192 for pins 7, 6.
std::uint8_t usedPins(Pass pass) {
    return isFourPin(pass) ? 240 : 192;
}

// The arrays live as long as the program, because passesAfterFirst hands out spans that point into
// them.
constexpr std::array<Pass, 1> afterFirstFourPin{Pass::secondFourPin};
constexpr std::array<Pass, 2> afterFirstTwoPin{Pass::secondTwoPin, Pass::third};
} // namespace

bool pixelDot(std::uint16_t rowWord, int pixel) {
    // Picks the low bit of the pixel's two: bits 6, 4, 2, 0 for pixels 0 to 3 and 14, 12, 10, 8
    // for 4 to 7. Colours 1 and 3 therefore give a dot, 0 and 2 none.
    const int bit = pixel < 4 ? 6 - 2 * pixel : 22 - 2 * pixel;
    return ((rowWord >> bit) & 1u) != 0;
}

std::uint8_t fastByte(std::uint16_t rowWord) {
    unsigned byte = 0;
    for (int p = 0; p < 8; ++p) {
        if (pixelDot(rowWord, p)) {
            byte |= 1u << (7 - p);
        }
    }
    return static_cast<std::uint8_t>(byte);
}

bool isFourPin(Pass pass) {
    return pass == Pass::first || pass == Pass::secondFourPin;
}

std::uint8_t passByte(std::uint16_t rowWord, Pass pass, Output output) {
    const PassPins pins = pinsOf(pass);
    unsigned byte = 0;
    for (int i = 0; i < pins.pixelCount; ++i) {
        if (pixelDot(rowWord, pins.firstPixel + i)) {
            // The pass's first pixel goes to bit 7 whatever its place in the row, so pixels 6 and
            // 7 of the third pass give 192 when both are set.
            byte |= 1u << (7 - i);
        }
    }
    if (output == Output::negative) {
        // The byte has only bits of the used pins, so subtracting never borrows and just flips
        // them: 240 - 160 = 80.
        byte = usedPins(pass) - byte;
    }
    return static_cast<std::uint8_t>(byte);
}

// Equals what passByte gives for a row without dots, so blank cells match the empty rows of drawn
// ones.
std::uint8_t blankPassByte(Pass pass, Output output) {
    return output == Output::negative ? usedPins(pass) : 0;
}

bool isBlankGlyph(Int glyph) {
    return glyph == 0 || glyph == 32 || !namesGlyph(glyph);
}

CellBytes fastCellBytes(const GlyphTable& table, Int glyph) {
    CellBytes bytes{};
    if (isBlankGlyph(glyph)) {
        return bytes;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = fastByte(table.word(glyph, cellRowOrder[i]));
    }
    return bytes;
}

CellBytes passCellBytes(const GlyphTable& table, Int glyph, Pass pass, Output output) {
    CellBytes bytes{};
    if (isBlankGlyph(glyph)) {
        bytes.fill(blankPassByte(pass, output));
        return bytes;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = passByte(table.word(glyph, cellRowOrder[i]), pass, output);
    }
    return bytes;
}

std::span<const Pass> passesAfterFirst(long long column) {
    if (column % 3 == 0) {
        return afterFirstTwoPin;
    }
    return afterFirstFourPin;
}

long long advanceValue(Int p4, Pass pass) {
    if (isFourPin(pass)) {
        return sub16(p4, 1);
    }
    // Half of p4 less one: 24 gives 11. Halves of 16-bit numbers are exact in a float, so only
    // roundToInt rounds.
    return roundToInt(static_cast<float>(p4) / 2.0f - 1.0f);
}

} // namespace varnok

/*
 * Copies text and turns what a terminal could act on into visible escapes. terminalSafe() goes
 * through the bytes once: printable ASCII passes straight across, and for a byte from 0x80 up
 * sequenceLength() decides whether a whole sequence is copied. A byte that fits no sequence is
 * escaped alone and the scan goes on at the very next one, so a good character after it is kept.
 */
#include "services/terminal_text.hpp"

#include <array>
#include <cstdint>

namespace varnok {

namespace {

void appendEscape(std::string& out, std::uint8_t byte) {
    switch (byte) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        break;
    }
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    out += "\\x";
    // The high half comes first: 0x1B gives 1 and 11, written \x1B.
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

std::uint8_t byteAt(std::string_view text, std::size_t at) {
    return static_cast<std::uint8_t>(text[at]);
}

bool continuation(std::string_view text, std::size_t at) {
    // The bound is tested first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    return at < text.size() && (byteAt(text, at) & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the position (shortest form, no surrogates,
// at most U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const std::uint8_t lead = byteAt(text, at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin a longer form of an ASCII character, and leads above F4 only
    // codes beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!continuation(text, at + k)) {
            return 0;
        }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = code << 6 | (byteAt(text, at + k) & 0x3Fu);
    }
    // Indexed by length, so the first two entries are fillers. E0 80 80 gives code 0, below 0x800,
    // and is refused.
    constexpr std::array<std::uint32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed =
        code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return wellFormed ? length : 0;
}

} // namespace

std::string terminalSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::uint8_t byte = byteAt(text, at);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        // C0 controls and DEL get length 0 here, which sends them to the escapes.
        const std::size_t length = byte >= 0x80 ? sequenceLength(text, at) : 0;
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && byte == 0xC2 && byteAt(text, at + 1) < 0xA0;
        if (length == 0 || c1) {
            for (std::size_t k = 0; k < (c1 ? 2 : 1); ++k) {
                appendEscape(out, byteAt(text, at + k));
            }
            at += c1 ? 2 : 1;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace varnok

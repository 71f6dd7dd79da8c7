/*
 * Turns code page 437 bytes into Unicode characters and back, by tables that hold each character
 * at the place of its code. Outgoing text goes through unicodeOfCp437 and is written as UTF-8;
 * incoming UTF-8 is decoded one character at a time and looked up by cp437OfTyped, which leaves
 * out the low pictures. A round trip is therefore not exact: codes 1..31 and 127 vanish on the way
 * back, and 0 returns as a space.
 */
#include "machine/code_page_437.hpp"

#include <array>
#include <utility>

namespace varnok {

namespace {

// Codes 0..31 and 127 as pictures, then 128..255.
constexpr std::array<char32_t, 32> lowPictures{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t housePicture = 0x2302;

// Place i holds code 128 + i, and both directions count on that order: 0x00C7 at place 0 is code
// 128, 0x00A0 at place 127 is code 255.
constexpr std::array<char32_t, 128> highHalf{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes that keyboards type where the code page has the other form.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 4> typedAliases{{
    {0x03B2, 225}, // Greek beta: the code page's sharp s doubles as beta
    {0x03BC, 230}, // Greek mu: the micro sign
    {0x2126, 234}, // ohm sign: Greek capital omega
    {0x2211, 228}, // n-ary summation: Greek capital sigma
}};

// Writes at most three bytes, enough because the tables hold nothing above 0xFFFF. The house
// picture 0x2302 takes the last branch and becomes 0xE2 0x8C 0x82.
void appendUtf8(std::string& out, char32_t c) {
    auto byte = [&out](std::uint32_t value) { out += static_cast<char>(value); };
    auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        byte(u);
    } else if (u < 0x800) {
        byte(0xC0 | (u >> 6));
        byte(0x80 | (u & 0x3F));
    } else {
        byte(0xE0 | (u >> 12));
        byte(0x80 | ((u >> 6) & 0x3F));
        byte(0x80 | (u & 0x3F));
    }
}

// Decodes one character at pos and advances; nullopt (one byte skipped) when malformed.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos++]);
    // How many continuation bytes must follow, read from the lead's top bits; -1 marks a byte that
    // can't start a character, such as a stray 0x80.
    int length = lead < 0x80         ? 0
                 : (lead >> 5) == 6  ? 1
                 : (lead >> 4) == 14 ? 2
                 : (lead >> 3) == 30 ? 3
                                     : -1;
    if (length < 0) {
        return std::nullopt;
    }
    // The mask drops the length marks from the lead: 0x1F for one continuation byte, 0x0F for two,
    // 0x07 for three.
    char32_t value = length == 0 ? lead : lead & (0x3F >> length);
    for (int i = 0; i < length; ++i) {
        // The byte that breaks a sequence isn't consumed, so it is decoded afresh next time: 0xE2
        // followed by 'A' loses only the 0xE2.
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return value;
}

} // namespace

char32_t unicodeOfCp437(std::uint8_t code) {
    if (code < 32) {
        return lowPictures[code];
    }
    if (code == 127) {
        return housePicture;
    }
    return code < 128 ? char32_t{code} : highHalf[code - 128u];
}

// The low pictures aren't searched, so a typed section sign (0x00A7, the picture of code 21) has
// no code.
std::optional<std::uint8_t> cp437OfTyped(char32_t character) {
    if (character >= 32 && character <= 126) {
        return static_cast<std::uint8_t>(character);
    }
    for (std::size_t i = 0; i < highHalf.size(); ++i) {
        if (highHalf[i] == character) {
            return static_cast<std::uint8_t>(128 + i);
        }
    }
    for (const auto& [alias, code] : typedAliases) {
        if (alias == character) {
            return code;
        }
    }
    return std::nullopt;
}

std::string cp437FromUtf8(std::string_view utf8) {
    std::string result;
    // decodeUtf8 moves pos by at least one byte, even on malformed input, so the loop ends.
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (auto character = decodeUtf8(utf8, pos)) {
            if (auto code = cp437OfTyped(*character)) {
                result += static_cast<char>(*code);
            }
        }
    }
    return result;
}

std::string utf8FromCp437(std::string_view text) {
    std::string result;
    for (char c : text) {
        appendUtf8(result, unicodeOfCp437(static_cast<std::uint8_t>(c)));
    }
    return result;
}

} // namespace varnok

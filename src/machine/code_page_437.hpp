#pragma once
// Code page 437, the character set of the screen and of the editor's texts, against Unicode:
// typed characters come in as Unicode and window titles go out as UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// The Unicode character that code page 437 shows for a code (0 and the controls 1..31 and 127
// as their pictures).
char32_t unicodeOfCp437(std::uint8_t code);
// The code of a typed character: 32..126 and 128..255 only, never a control code; a character
// the code page lacks has none.
std::optional<std::uint8_t> cp437OfTyped(char32_t character);

// Typed UTF-8 text as the codes of its characters, dropping those the code page lacks and
// malformed bytes.
std::string cp437FromUtf8(std::string_view utf8);
std::string utf8FromCp437(std::string_view text);

} // namespace varnok

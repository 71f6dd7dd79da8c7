// Names from files on standard error: what a terminal would act on shows as an escape, the rest
// (UTF-8 text, backslashes, the program's own punctuation) stays as it is.

#include <gtest/gtest.h>

#include "services/terminal_text.hpp"

namespace varnok::test {
namespace {

TEST(TerminalText, ControlsAndBrokenUtf8ShowAsEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {"VNK-ART.ABC on drive A (/tmp/a b/VNK-ART.ABC)",
              "VNK-ART.ABC on drive A (/tmp/a b/VNK-ART.ABC)"},
             {"", ""},
             // The set file name that retitles an xterm, and one that recolours.
             {"\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
             {"\x1b[31mred", "\\x1B[31mred"},
             {std::string("a\0b", 3), "a\\x00b"},
             {"tab\there\r\nnext", "tab\\there\\r\\nnext"},
             {"\x7f", "\\x7F"},
             // C1 controls: raw (CSI is 0x9B) and encoded as UTF-8 (U+009B).
             {"\x9b"
              "31m",
              "\\x9B31m"},
             {"\xc2\x9b"
              "31m",
              "\\xC2\\x9B31m"},
             {"\xc2\x85", "\\xC2\\x85"},
             // Text of other scripts stays.
             {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80",
              "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80"},
             {"\xc2\xa0", "\xc2\xa0"},
             // Broken sequences: a lone lead, a cut sequence, an overlong form, a surrogate,
             // beyond U+10FFFF, a stray continuation.
             {"\xc3", "\\xC3"},
             {"\xe2\x94", "\\xE2\\x94"},
             {"\xc0\xaf", "\\xC0\\xAF"},
             {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
             {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
             {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
             {"\x80x", "\\x80x"},
             {"back\\slash", "back\\slash"},
         }) {
        EXPECT_EQ(terminalSafe(c.text), c.shown) << c.shown;
    }
}

TEST(TerminalText, NothingItShowsIsAControl) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) {
        every += static_cast<char>(byte);
        every += static_cast<char>(byte ^ 0x80);
    }
    const std::string shown = terminalSafe(every);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto byte = static_cast<unsigned char>(shown[k]);
        EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << k;
        if (byte == 0xC2 && k + 1 < shown.size()) {
            EXPECT_GE(static_cast<unsigned char>(shown[k + 1]), 0xA0) << k;
        }
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0 &&
                     (k == 0 || static_cast<unsigned char>(shown[k - 1]) < 0x80))
            << k;
    }
}

} // namespace
} // namespace varnok::test

#include "machine/code_page_437.hpp"

#include <gtest/gtest.h>

namespace varnok {
namespace {

TEST(CodePage437, TypedCharactersMapToTheirCodes) {
    EXPECT_EQ(cp437FromUtf8("Az~ "), "Az~ ");
    EXPECT_EQ(cp437FromUtf8("\xc3\xa9"), "\x82");             // é
    EXPECT_EQ(cp437FromUtf8("\xc2\xb5\xce\xbc"), "\xe6\xe6"); // micro sign and Greek mu
    EXPECT_EQ(cp437FromUtf8("\xe2\x84\xa6"), "\xea");         // ohm sign as omega
    EXPECT_EQ(cp437FromUtf8("\xe2\x95\x94"), "\xc9");         // box drawing double corner
    EXPECT_EQ(cp437FromUtf8("\xc2\xa0"), "\xff");             // no-break space
}

TEST(CodePage437, CharactersItLacksAndControlsAreDropped) {
    EXPECT_EQ(cp437FromUtf8("\xd0\x96"), "");     // Cyrillic Zhe
    EXPECT_EQ(cp437FromUtf8("\xe2\x98\xba"), ""); // the smiley is code 1, a control key
    EXPECT_EQ(cp437FromUtf8("\x01\x7f"), "");
    EXPECT_EQ(cp437FromUtf8("a\xff\xc3"), "a");         // malformed bytes
    EXPECT_EQ(cp437FromUtf8("\xf0\x9f\x98\x80x"), "x"); // beyond the basic plane
}

TEST(CodePage437, EveryCodeRoundTripsThroughUtf8) {
    for (int code = 32; code < 256; ++code) {
        if (code == 127) {
            continue;
        }
        std::string one(1, static_cast<char>(code));
        EXPECT_EQ(cp437FromUtf8(utf8FromCp437(one)), one) << code;
    }
    EXPECT_EQ(utf8FromCp437("R\xea"), "R\xce\xa9");
}

} // namespace
} // namespace varnok

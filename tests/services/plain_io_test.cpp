// Small files read whole and texts split into words without the C++ streams: the same bytes and
// the same words that the streams gave.

#include <gtest/gtest.h>

#include <fstream>

#include "services/plain_io.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {
namespace {

TEST(PlainIo, WordsSplitAtEveryBlankAsStreamsSplitThem) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {" \t\n\r\v\f", {}},
             {"down 0 10 20", {"down", "0", "10", "20"}},
             {"  lead and trail  ", {"lead", "and", "trail"}},
             {"a\tb\nc\rd\ve\ff", {"a", "b", "c", "d", "e", "f"}},
             {"many    blanks\t\t between", {"many", "blanks", "between"}},
             {"one", {"one"}},
             // Only the six blanks split: a NUL byte or a non-ASCII byte is part of a word.
             {std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
             {"caf\xc3\xa9\xa0x", {"caf\xc3\xa9\xa0x"}},
         }) {
        EXPECT_EQ(splitWords(c.text), c.words) << c.text;
    }
}

TEST(PlainIo, AFileIsReadWholeByteForByte) {
    const TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::string large;
    for (int i = 0; i < 10000; ++i) {
        large += static_cast<char>(i * 7); // past any one read's chunk, every byte value
    }
    for (const Case& c : std::vector<Case>{
             {"empty", ""},
             {"text", "line one\nline two\r\n"},
             {"binary", std::string("\0\xff\n\0", 4)},
             {"large", large},
         }) {
        const auto path = dir.path() / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(readWholeFile(path), std::optional<std::string>(c.bytes)) << c.name;
    }
}

TEST(PlainIo, WhatCannotBeReadGivesNothing) {
    const TempDir dir;
    EXPECT_EQ(readWholeFile(dir.path() / "missing"), std::nullopt);
    EXPECT_EQ(readWholeFile(dir.path()), std::nullopt); // a directory opens, but its read fails
}

// /proc's files say they are empty; what they hold is read all the same.
TEST(PlainIo, AFileThatGivesNoSizeIsReadToItsEnd) {
    if (!std::filesystem::exists("/proc/self/stat")) {
        GTEST_SKIP() << "no /proc";
    }
    const std::optional<std::string> stat = readWholeFile("/proc/self/stat");
    ASSERT_TRUE(stat.has_value());
    EXPECT_NE(stat->find(')'), std::string::npos);
    EXPECT_GE(splitWords(stat->substr(stat->rfind(')') + 1)).size(), 20u);
}

} // namespace
} // namespace varnok::test

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "services/png_image.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {
namespace {

int exitCodeOf(const std::string& arguments) {
    const std::string command =
        std::string(VARNOK_PRINT_PREVIEW_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrintPreviewTool, UsageErrorsExitWithCodeTwo) {
    TempDir dir;
    const std::string out = (dir.path() / "out.png").string();
    EXPECT_EQ(exitCodeOf(""), 2);
    EXPECT_EQ(exitCodeOf((dir.path() / "missing.prn").string() + " " + out), 2);
    EXPECT_EQ(exitCodeOf("--dpi 5 x " + out), 2);
    EXPECT_EQ(exitCodeOf("--help"), 0);
}

TEST(PrintPreviewTool, WritesThePaperOfAStream) {
    TempDir dir;
    const auto in = dir.path() / "job.prn";
    // Reset, then eight dots of the top pin at 60 dots per inch.
    const std::vector<char> stream{27,        '@',       27,        'K',       8,
                                   0,         char(128), char(128), char(128), char(128),
                                   char(128), char(128), char(128), char(128)};
    std::ofstream(in, std::ios::binary).write(stream.data(), std::streamsize(stream.size()));
    const auto out = dir.path() / "paper.png";
    ASSERT_EQ(exitCodeOf(in.string() + " " + out.string() + " --dpi 72"), 0);
    const IndexedImage paper = readIndexedPng(out);
    EXPECT_EQ(paper.width, 8 * 72 + 36); // 8.5 inches at 72 dpi
}

} // namespace
} // namespace varnok::test

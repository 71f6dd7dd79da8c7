#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "print_targets/printer_target.hpp"
#include "services/png_image.hpp"
#include "support//temp_dir.hpp"

namespace varnok::test {
namespace {

int exitCodeOf(const std::string& arguments) {
    const std::string command =
        std::string(VARNOK_PRINT_PREVIEW_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A run that
    // did not exit normally gives -1, which matches no code expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A wrong option or value exits 2; an input that cannot be read, missing or not, exits 1, as the
// man page says.
TEST(PrintPreviewTool, ExitCodesAsTheManPageSays) {
    TempDir dir;
    const auto in = dir.path() / "job.prn";
    std::ofstream(in, std::ios::binary) << "\x1b@";
    const std::string good = in.string() + " " + (dir.path() / "out.png").string();
    struct Case {
        std::string arguments;
        int exitCode;
    };
    for (const Case& c : std::vector<Case>{
             {"", 2},
             {"--dpi 5 " + good, 2},
             {"--dpi '' " + good, 2},
             {"--dpi 100x " + good, 2},
             {"--dpi 0x20 " + good, 2},
             {"--dpi ' 100' " + good, 2},
             {"--dpi 1e2 " + good, 2},
             {"--paper-width '' " + good, 2},
             {"--paper-width 8x " + good, 2},
             {"--paper-width 0x8 " + good, 2},
             {"--paper-width nan " + good, 2},
             {"--paper-width 101 " + good, 2},
             {(dir.path() / "missing.prn").string() + " " + dir.path().string() + "/o.png", 1},
             {dir.path().string() + " " + dir.path().string() + "/o.png", 1},
             {"--dpi 100 --paper-width 4.25 " + good, 0},
             // A sheet is a PDF's: a PNG shows the paper itself.
             {"--page a4 " + good, 2},
             {"--page a5 " + in.string() + " " + (dir.path() / "out.pdf").string(), 2},
             {"--page Letter " + in.string() + " " + (dir.path() / "out.pdf").string(),
              app::cupsBuilt() ? 0 : 1}, // PDF is built where CUPS printing is
             {"--help", 0},
         }) {
        EXPECT_EQ(exitCodeOf(c.arguments), c.exitCode) << c.arguments;
    }
}

TEST(PrintPreviewTool, WritesThePaperOfAStream) {
    TempDir dir;
    const auto in = dir.path() / "job.prn";
    // Reset, then eight dots of the top pin at 60 dots per inch.
    const std::vector<char> stream{27,        '@',       27,        'K',       8,
                                   0,         char(128), char(128), char(128), char(128),
                                   char(128), char(128), char(128), char(128)};
    // The temporary stream closes at the end of this statement, so the whole job is on disk before
    // the program starts.
    std::ofstream(in, std::ios::binary).write(stream.data(), std::streamsize(stream.size()));
    const auto out = dir.path() / "paper.png";
    // The option stands after both paths here, while the usage test puts it ahead of them.
    ASSERT_EQ(exitCodeOf(in.string() + " " + out.string() + " --dpi 72"), 0);
    const IndexedImage paper = readIndexedPng(out);
    EXPECT_EQ(paper.width, 8 * 72 + 36); // 8.5 inches at 72 dpi
}

} // namespace
} // namespace varnok::test

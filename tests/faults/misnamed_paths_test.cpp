// Paths that name the wrong kind of thing: a file given as a drive's directory is called a file,
// not a directory that does not exist.

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"
#include "support/varnok_process.hpp"

namespace varnok::test {
namespace {

TEST(MisnamedPath, AFileGivenAsADriveIsCalledAFile) {
    TempDir dir;
    const auto file = dir.path() / "drive-a.txt";
    std::ofstream(file) << "not a directory\n";
    const auto keys = dir.path() / "start.keys";
    std::ofstream(keys) << "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter\n";
    const std::string drive = "A=" + file.string();
    const Outcome editor =
        runVarnok(dir.path(), {"--headless", "--keys", keys.string(), "--drive", drive});
    EXPECT_NE(editor.err.find("drive A is " + file.string() + ", which is a file, not a directory"),
              std::string::npos)
        << editor.err;
    EXPECT_EQ(editor.err.find("does not exist"), std::string::npos) << editor.err;
    const Outcome exported = runVarnok(
        dir.path(), {"export", "--drive", drive, "A:LED", (dir.path() / "x.png").string()});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(
        exported.err.find("drive A is " + file.string() + ", which is a file, not a directory"),
        std::string::npos)
        << exported.err;
}

} // namespace
} // namespace varnok::test

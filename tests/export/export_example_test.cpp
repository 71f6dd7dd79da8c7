// The user's guide's export picture is what the key script beside it draws and varnok export
// makes of it: a change to the glyphs, the editor or the export shows up here until the picture is
// made anew with the two commands at the head of docs/export-example.keys.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "services/png_image.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

int runVarnok(const std::string& arguments) {
    const std::string command = std::string("'") + VARNOK_BINARY + "' " + arguments + " >/dev/null";
    return std::system(command.c_str());
}

TEST(ExportExample, TheGuidesPictureIsCurrent) {
    const test::TempDir dir;
    const std::filesystem::path docs = VARNOK_DOCS_DIR;
    const std::string drive = "'" + (dir.path() / "A").string() + "'";
    const std::string made = "'" + (dir.path() / "made.png").string() + "'";
    ASSERT_EQ(runVarnok("--glyph-files " + drive), 0);
    ASSERT_EQ(runVarnok("--headless --keys '" + (docs / "export-example.keys").string() +
                        "' --drive A=" + drive),
              0);
    ASSERT_EQ(runVarnok("export --drive A=" + drive + " --scale 2 A:LED " + made), 0);
    const IndexedImage picture = readIndexedPng(dir.path() / "made.png");
    const IndexedImage kept = readIndexedPng(docs / "export-example.png");
    EXPECT_EQ(picture.width, kept.width);
    EXPECT_EQ(picture.height, kept.height);
    EXPECT_EQ(picture.palette, kept.palette);
    EXPECT_TRUE(picture.indices == kept.indices)
        << "docs/export-example.png is out of date: make it anew as its key script says";
}

} // namespace
} // namespace varnok

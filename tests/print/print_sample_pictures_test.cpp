// The printing guide's pictures are what varnok-print-sample makes from the current program:
// a change to the glyphs, the editor screen or the printer stream shows up here until the
// pictures are made anew with `varnok-print-sample docs`.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "services/png_image.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

TEST(PrintSamplePictures, TheGuidesPicturesAreCurrent) {
    const test::TempDir out;
    const std::string command = std::string("'") + VARNOK_PRINT_SAMPLE_BINARY + "' '" +
                                out.path().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path docs = VARNOK_DOCS_DIR;
    for (const char* name :
         {"printing-drawing.png", "printing-fast.png", "printing-corrected.png"}) {
        const IndexedImage made = readIndexedPng(out.path() / name);
        const IndexedImage kept = readIndexedPng(docs / name);
        EXPECT_EQ(made.width, kept.width) << name;
        EXPECT_EQ(made.height, kept.height) << name;
        EXPECT_EQ(made.palette, kept.palette) << name;
        EXPECT_TRUE(made.indices == kept.indices)
            << name << " in docs/ is out of date: make it anew with varnok-print-sample docs";
    }
}

} // namespace
} // namespace varnok

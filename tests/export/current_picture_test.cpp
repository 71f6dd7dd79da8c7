// The picture asked for from the window or a key script: served by the edit loop's poll, named
// after the drawing beside the drawings, and a notice in every case.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "editor/edit_loop.hpp"
#include "export/current_picture.hpp"
#include "export/drawing_picture.hpp"
#include "support/test_context.hpp"

namespace varnok {
namespace {

struct CurrentPictureTest : ::testing::Test {
    test::TestContext t;
    EditorState& s = t.ctx.state;

    CurrentPictureTest() {
        t.fillSyntheticGlyphs();
        s.currentDrawing = 2;
        s.drawingStore.set(4, 6, 2, 'A');
        s.drawingStore.set(9, 97, 2, 4100);
        s.drawingStore.set(60, 50, 0, 'Z'); // another drawing: not in the picture
    }

    // One edit-loop poll that finds the request and no key.
    void servePicture(const std::string& file) {
        t.keyboard.pictureRequest = file;
        t.keyboard.idle(1);
        t.run(topOfEditLoop);
    }
};

TEST_F(CurrentPictureTest, TheEditLoopWritesTheDrawingBesideTheDrawingFiles) {
    s.drawingNames[2] = "abc";
    servePicture("");
    const auto written = t.drive.path() / "VNK-ART.ABC.PNG";
    ASSERT_TRUE(std::filesystem::exists(written));
    const IndexedImage expected =
        drawingPicture(s, 2, 98, usedCellBox(s.drawingStore, 2, 98), 1, PictureColours::screen);
    const IndexedImage picture = readIndexedPng(written);
    EXPECT_EQ(picture.width, expected.width);
    EXPECT_EQ(picture.height, expected.height);
    EXPECT_TRUE(picture.indices == expected.indices);
    EXPECT_EQ(t.host.notices, std::vector<std::string>{"picture written to " + written.string()});
    EXPECT_FALSE(t.keyboard.pictureRequest); // taken once
}

TEST_F(CurrentPictureTest, NamesFollowTheDrawingFilesRules) {
    for (const auto& [name, file] :
         {std::pair{"1hp", "UNNAMED-3.PNG"}, std::pair{"", "UNNAMED-3.PNG"},
          std::pair{"LONGNAME", "VNK-ART.LON.PNG"}, std::pair{"x/y", "UNNAMED-3.PNG"},
          std::pair{"q", "VNK-ART.Q.PNG"}}) {
        s.drawingNames[2] = name;
        EXPECT_EQ(pictureFileName(s), file) << name;
    }
}

TEST_F(CurrentPictureTest, AScriptNamesItsOwnFileAndTroubleIsANoticeOnly) {
    const auto chosen = t.drive.path() / "chosen.png";
    servePicture(chosen.string());
    EXPECT_TRUE(std::filesystem::exists(chosen));

    const auto nowhere = t.drive.path() / "no" / "such.png";
    t.host.notices.clear();
    servePicture(nowhere.string());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(t.host.notices, std::vector<std::string>{"no picture written to " + nowhere.string() +
                                                       ": no such directory"});

    // A file of the drives is never written over, whatever its name says.
    for (const std::string name : {"VNK-CHR.DAE", "VNK-ART.ABC.PNG"}) {
        const auto data = t.drive.path() / name;
        std::ofstream(data, std::ios::binary) << "glyph bytes";
        t.host.notices.clear();
        servePicture(data.string());
        EXPECT_EQ(t.host.notices,
                  std::vector<std::string>{"no picture written to " + data.string() +
                                           ": exists and is not a PNG picture"});
        std::ifstream in(data, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "glyph bytes");
    }

    s.driveLetter = "B"; // a drive without a directory
    t.host.notices.clear();
    servePicture("");
    EXPECT_EQ(t.host.notices, std::vector<std::string>{"no picture written: no such directory"});
    EXPECT_EQ(s.failureTrap.lastErrorNumber, 0); // no failure reached the program
}

} // namespace
} // namespace varnok

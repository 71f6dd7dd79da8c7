// varnok export against outputs that must not be written: its own inputs under any name, files
// that are not pictures, directories, and a set whose last picture cannot be written.

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

#include "core/shipped_glyphs.hpp"
#include "export/export_fixture.hpp"
#include "faults/fault_fixture.hpp"
#include "program/export_command.hpp"
#include "services/png_image.hpp"

namespace varnok {
namespace {

struct ExportFault : test::ExportFiles {
    std::string err;

    int exportWith(const std::vector<std::string>& arguments) {
        std::ostringstream outText, errText;
        const int code = app::runExport(app::parseExportCommand(arguments), outText, errText);
        err = errText.str();
        return code;
    }
    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
    void writePng(const std::string& name) {
        writeIndexedPng(at(name), IndexedImage{1, 1, {0}, {Rgb{1, 2, 3}}});
    }
};

TEST_F(ExportFault, RefusesToWriteOverWhatItReadsOrWhatIsNoPicture) {
    writeShippedGlyphFiles(dir.path());
    writeUpperGlyphs("VNK-CHRU.DAE", {1});
    writeDrawing("VNK-ART.LED", {{2, 2, 'L'}});
    test::writeFile(at("notes.txt"), std::string("not a picture\n"));
    std::filesystem::create_hard_link(at("VNK-ART.LED"), at("led-link.png"));
    std::filesystem::create_symlink(at("VNK-CHRU.DAE"), at("glyphs.png"));
    std::filesystem::create_directory(at("pictures.png"));
    const std::string drive = "A=" + dir.path().string();
    struct Case {
        std::string output;
        std::string why;
    };
    for (const Case& c : std::vector<Case>{
             {"VNK-CHR.DAE", "is a file this run reads"},
             {"led-link.png", "is a file this run reads"}, // a second name of the drawing
             {"glyphs.png", "is a file this run reads"},   // a link to the user's glyphs
             {"VNK-CHR.DAG",
              "exists and is not a PNG picture"}, // the other set: not read, no picture
             {"notes.txt", "exists and is not a PNG picture"},
             {"pictures.png", "is a directory"},
         }) {
        const auto before = test::filesOf(dir.path());
        EXPECT_EQ(exportWith({"--drive", drive, "A:LED", at(c.output).string()}), 1) << c.output;
        EXPECT_NE(err.find(at(c.output).string() + ": " + c.why), std::string::npos) << err;
        EXPECT_TRUE(test::filesOf(dir.path()) == before) << c.output;
    }
    // An old picture is replaced.
    writePng("old.png");
    ASSERT_EQ(exportWith({"--drive", drive, "A:LED", at("old.png").string()}), 0) << err;
    EXPECT_EQ(readIndexedPng(at("old.png")).width, 3 * 8);
}

TEST_F(ExportFault, ASetIsWrittenWholeOrNotAtAll) {
    test::writeFile(at("VNK-ART4.FLS"), std::string("\"ONE\",\"TWO\",\"THR\",\"FOU\"\r\n"));
    for (const char* name : {"VNK-ART.ONE", "VNK-ART.TWO", "VNK-ART.THR", "VNK-ART.FOU"}) {
        writeDrawing(name, {{1, 1, 'A'}});
    }
    writePng("out-1.png"); // an older export, which must stay as it is
    // The third picture cannot be written: the old one allows no writing, then it is no picture.
    writePng("out-3.png");
    ::chmod(at("out-3.png").c_str(), 0444);
    const auto before = test::filesOf(dir.path());
    EXPECT_EQ(exportWith({at("VNK-ART4.FLS"), at("out.png")}), 1);
    EXPECT_NE(err.find(at("out-3.png").string() + ": cannot write: permission denied"),
              std::string::npos)
        << err;
    // out-1 untouched, no out-2, no temporaries left
    EXPECT_TRUE(test::filesOf(dir.path()) == before);
    std::filesystem::remove(at("out-3.png"));
    test::writeFile(at("out-4.png"), std::string("text"));
    const auto second = test::filesOf(dir.path());
    EXPECT_EQ(exportWith({at("VNK-ART4.FLS"), at("out.png")}), 1);
    EXPECT_NE(err.find("out-4.png: exists and is not a PNG picture"), std::string::npos) << err;
    EXPECT_TRUE(test::filesOf(dir.path()) == second);
}

} // namespace
} // namespace varnok

// Two runs of the varnok program from key scripts: the first draws, saves the drawing and
// leaves with the glyph half saved; the second starts on the same drive and loads the drawing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "services/disk_fixture.hpp"
#include "services/png_image.hpp"
#include "support/shell.hpp"

namespace varnok::test {
namespace {

struct HeadlessSession : ::testing::Test {
    TempDir dir;
    std::filesystem::path a = dir.path() / "a";

    HeadlessSession() { std::filesystem::create_directories(a); }

    int varnok(const std::string& arguments) {
        const std::string command = "XDG_DATA_HOME=" + quoted((dir.path() / "data").string()) +
                                    " XDG_STATE_HOME=" + quoted((dir.path() / "state").string()) +
                                    " DISPLAY= WAYLAND_DISPLAY= " + quoted(VARNOK_BINARY) + " " +
                                    arguments + " >" + quoted((dir.path() / "out.txt").string()) +
                                    " 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int session(const std::string& name, const std::string& script) {
        const auto keys = dir.path() / (name + ".keys");
        writeFile(keys, script);
        return varnok("--headless --keys " + quoted(keys.string()) + " --drive " +
                      quoted("A=" + a.string()));
    }
    std::string output() const {
        const Bytes bytes = readFile(dir.path() / "out.txt");
        return std::string(bytes.begin(), bytes.end());
    }
    IndexedImage snap(const std::string& name) const {
        return readIndexedPng(dir.path() / (name + ".png"));
    }
    // The two snapshots agree on the pixels x0..x1-1, y0..y1-1; returns how many are not 0.
    int sameRegion(const std::string& first, const std::string& second, int x0, int y0, int x1,
                   int y1) const {
        const IndexedImage one = snap(first);
        const IndexedImage other = snap(second);
        int inked = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                EXPECT_EQ(one.at(x, y), other.at(x, y)) << x << ", " << y;
                if (one.at(x, y) != other.at(x, y)) {
                    return inked;
                }
                inked += one.at(x, y) != 0 ? 1 : 0;
            }
        }
        return inked;
    }
};

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        keys += key;
    }
    return keys;
}

constexpr const char* startAnswers = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter\n";

TEST_F(HeadlessSession, ADrawingSavedBeforeExitLoadsBackAtTheNextStart) {
    ASSERT_EQ(varnok("--glyph-files " + quoted(a.string())), 0) << output();
    const std::string first = std::string(startAnswers) +
                              "\"VARNOK\" Down Down Enter Right Enter Alt+G Up Up Up \"R1\"\n"
                              "F9 \"abc\" Enter\n"
                              "F9 Enter # again, now with the title block\n"
                              "snap " +
                              (dir.path() / "drawn.png").string() +
                              "\n"
                              "F10 \"y\" Enter \"y\" Enter\n"
                              "\"x\" # never read: the program has ended\n";
    ASSERT_EQ(session("first", first), 0) << output();
    const Bytes drawing = readFile(a / "VNK-ART.ABC");
    ASSERT_EQ(drawing.size(), 19847u);
    const Bytes upper = readFile(a / "VNK-CHRU.DAE");
    ASSERT_EQ(upper.size(), 65542u);

    const std::string second = std::string(startAnswers) +
                               "F3 \"abc\" Enter\n"
                               "snap " +
                               (dir.path() / "loaded.png").string() +
                               "\n"
                               "F9 Enter\n"
                               "F10 \"y\" Enter \"y\" Enter\n";
    ASSERT_EQ(session("second", second), 0) << output();
    EXPECT_EQ(readFile(a / "VNK-ART.ABC"), drawing) << "loaded and saved again unchanged";
    EXPECT_EQ(readFile(a / "VNK-CHRU.DAE"), upper) << "the glyph half came back as saved";

    // The window without the cursor markers of row 1 and column 1: the same cells.
    EXPECT_GT(sameRegion("drawn", "loaded", 16, 16, 304, 192), 100) << "something was drawn";
}

// A symbol drawn in the bit-mapped mode (a rectangle and a freehand stroke) and installed, the
// drawing saved, the program left with the glyph half saved; the next start loads the drawing
// and the symbol shows again, drawn from the glyphs of the saved glyph file.
TEST_F(HeadlessSession, AnInstalledSymbolComesBackFromTheSavedGlyphFile) {
    ASSERT_EQ(varnok("--glyph-files " + quoted(a.string())), 0) << output();
    const std::string first = std::string(startAnswers) +
                              "Ctrl+B\n"
                              "Ctrl+R Ctrl+M" +
                              repeated(" Right", 20) + repeated(" Down", 12) +
                              " Ctrl+D\n"
                              "Ctrl+L" +
                              repeated(" RShift+Num9", 8) +
                              " Esc\n"
                              "Left Left Left Left Left Up Up Ctrl+M\n" +
                              repeated(" Right", 7) + repeated(" Down", 4) +
                              " Tab\n"
                              "snap " +
                              (dir.path() / "drawn.png").string() +
                              "\n"
                              "Esc F9 \"sym\" Enter\n"
                              "F10 \"y\" Enter \"y\" Enter\n";
    ASSERT_EQ(session("first", first), 0) << output();
    const Bytes drawing = readFile(a / "VNK-ART.SYM");
    ASSERT_EQ(drawing.size(), 19847u);
    // Drawing cell (11, 18), the rectangle's top left corner, names an installed glyph.
    const std::size_t at = 7 + 2 * (11 + 81 * 18);
    EXPECT_GE(drawing[at] | (drawing[at + 1] << 8), 4096);

    const std::string second = std::string(startAnswers) + "F3 \"sym\" Enter" +
                               repeated(" Down", 8) +
                               " idle 2\n"
                               "snap " +
                               (dir.path() / "loaded.png").string() + "\n";
    ASSERT_EQ(session("second", second), 0) << output();

    // Window columns 17 to 23, rows 10 to 14: the area inside the install's corners.
    EXPECT_GT(sameRegion("drawn", "loaded", 136, 80, 192, 120), 50) << "the symbol was drawn";
}

} // namespace
} // namespace varnok::test

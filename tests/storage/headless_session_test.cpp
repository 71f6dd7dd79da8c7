// Two runs of the varnok program from key scripts: the first draws, saves the drawing and
// leaves with the glyph half saved; the second starts on the same drive and loads the drawing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "platform/disk_fixture.hpp"
#include "platform/png_image.hpp"

namespace varnok::test {
namespace {

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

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
};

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
    const IndexedImage drawn = snap("drawn");
    const IndexedImage loaded = snap("loaded");
    int inked = 0;
    for (int y = 16; y < 192; ++y) {
        for (int x = 16; x < 304; ++x) {
            ASSERT_EQ(drawn.at(x, y), loaded.at(x, y)) << x << ", " << y;
            inked += drawn.at(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100) << "something was drawn";
}

} // namespace
} // namespace varnok::test

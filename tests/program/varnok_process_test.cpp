// The varnok program itself: exit codes and messages of its command line, and a headless run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "services/png_image.hpp"
#include "support/golden.hpp"
#include "support/shell.hpp"
#include "support/temp_dir.hpp"
#include "support/varnok_process.hpp"

namespace varnok {
namespace {

using test::contents;
using test::Outcome;
using test::quoted;

class VarnokProcess : public ::testing::Test {
  protected:
    // feed, when given, is a shell command whose output is the program's standard input.
    Outcome run(const std::vector<std::string>& arguments, const std::string& feed = {}) {
        return test::runVarnok(dir.path(), arguments, {}, feed);
    }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto path = dir.path() / name;
        std::ofstream(path) << text;
        return path;
    }

    test::TempDir dir;
};

TEST_F(VarnokProcess, HelpAndVersion) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: varnok [--drive L=DIR]..."), std::string::npos);
    Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("varnok ", 0), 0u);
}

TEST_F(VarnokProcess, BadCommandLinesExitWithTwoAndShowTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"},
          {"--headless"},
          {"--scale", "x"},
          {"--drive", "Q=/tmp"},
          {"--keys", (dir.path() / "missing.keys").string()}}) {
        Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments[0];
        EXPECT_EQ(outcome.err.rfind("varnok: ", 0), 0u) << outcome.err;
    }
    EXPECT_NE(run({"--bogus"}).err.find("usage: varnok"), std::string::npos);
}

TEST_F(VarnokProcess, ScriptErrorNamesItsLineBeforeTheRun) {
    auto keys = write("bad.keys", "a\n\"unclosed\n");
    auto shot = dir.path() / "shot.png";
    Outcome outcome = run({"--headless", "--keys", keys.string(), "--screenshot", shot.string()});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("line 2: a quoted text is not closed"), std::string::npos)
        << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "the run must not start";
}

// Keys from a pipe are played as they come: the writer sends its second line only once the
// screenshot that its first line asks for is there, so a program that read the whole pipe first
// would wait for ever (the writer gives up after a minute). The error on the second line ends
// the run there, with code 2. A stream of bytes that no script holds ends the run at once.
TEST_F(VarnokProcess, AKeyStreamIsPlayedAsItComesAndItsErrorEndsTheRunAtItsLine) {
    const auto shot = dir.path() / "first.png";
    const auto gaveUp = dir.path() / "gave-up";
    const auto writer =
        write("writer.sh", "echo 'snap " + shot.string() + "'\n" + "i=0; while [ ! -e " +
                               quoted(shot.string()) +
                               " ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i + 1)); done\n"
                               "[ -e " +
                               quoted(shot.string()) + " ] || touch " + quoted(gaveUp.string()) +
                               "\necho '\"A\" Foo'\n");
    std::filesystem::create_directories(dir.path() / "a");
    Outcome piped =
        run({"--headless", "--keys", "/dev/stdin", "--drive", "A=" + (dir.path() / "a").string()},
            "bash " + quoted(writer.string()));
    EXPECT_EQ(piped.exitCode, 2) << piped.err;
    EXPECT_NE(piped.err.find("/dev/stdin: line 2: unknown key 'Foo'"), std::string::npos)
        << piped.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(std::filesystem::exists(gaveUp)) << "the first line waited for the second";

    Outcome zeros = run({"--headless", "--keys", "/dev/zero"});
    EXPECT_EQ(zeros.exitCode, 2);
    EXPECT_NE(zeros.err.find("line 1: character code 0"), std::string::npos) << zeros.err;
}

TEST_F(VarnokProcess, HeadlessRunEndsWhenTheScriptIsUsedUpAndWritesTheScreenshot) {
    auto keys = write("empty.keys", "# no keys at all\n");
    auto shot = dir.path() / "shot.png";
    std::filesystem::create_directories(dir.path() / "a");
    Outcome outcome = run({"--headless", "--keys", keys.string(), "--screenshot", shot.string(),
                           "--drive", "A=" + (dir.path() / "a").string()});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    ASSERT_TRUE(std::filesystem::exists(shot));
    IndexedImage image = readIndexedPng(shot);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
}

// The whole program from the command line: a script answers three questions and types the
// fourth answer; the screenshot at the end is the reviewed title screen.
TEST_F(VarnokProcess, HeadlessScriptShowsTheTitleScreenAndPrompts) {
    auto keys = write("title.keys", "\"A\" Enter \"N\" Enter \"S\" Enter \"E\"\n");
    auto shot = dir.path() / "title.png";
    std::filesystem::create_directories(dir.path() / "a");
    Outcome outcome = run({"--headless", "--keys", keys.string(), "--screenshot", shot.string(),
                           "--drive", "A=" + (dir.path() / "a").string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    IndexedImage image = readIndexedPng(shot);
    ASSERT_EQ(image.width, Screen::graphicsWidth);
    Screen screen;
    std::copy(image.indices.begin(), image.indices.end(), screen.pixels.begin());
    test::expectScreenMatchesGolden(screen, "startup-title");
}

// A named drive A is never changed unasked, so one without glyph files would only show "file
// not found" at start-up: the program says on standard error how to get them.
TEST_F(VarnokProcess, ANamedDriveWithoutGlyphFilesIsPointedOut) {
    auto keys = write("none.keys", "");
    const std::filesystem::path drive = dir.path() / "a";
    std::filesystem::create_directories(drive);
    Outcome bare = run({"--headless", "--keys", keys.string(), "--drive", "A=" + drive.string()});
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(bare.err.find("varnok --glyph-files " + drive.string()), std::string::npos)
        << bare.err;
    EXPECT_TRUE(std::filesystem::is_empty(drive));

    std::ofstream(drive / "vnk-chr.dag") << "x";
    Outcome ready = run({"--headless", "--keys", keys.string(), "--drive", "A=" + drive.string()});
    EXPECT_EQ(ready.err, "");
}

// Printing polls the keyboard after every cell without waiting: a script that ends, or says
// wait, lets it finish; a key given instead is read by the printing (Esc stops it).
TEST_F(VarnokProcess, KeyScriptsLetPrintingFinish) {
    const std::filesystem::path drive = dir.path() / "data" / "varnok" / "A";
    std::filesystem::create_directories(drive);
    std::ofstream(drive / "VNK-PRN.CDE") << "51,24,51,13,76,192,3\r\n";
    const std::string startup = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter ";
    const auto printed = [&](const std::string& script) {
        auto printer = dir.path() / "printer.out";
        std::filesystem::remove(printer);
        Outcome outcome =
            run({"--headless", "--keys", write("print.keys", startup + script).string(),
                 "--printer", printer.string()});
        EXPECT_EQ(outcome.exitCode, 0) << script << outcome.err;
        return contents(printer);
    };
    // Reset, fast advance, then 98 lines of the graphics code and 80 cells of 12 bytes; reset.
    const std::string reset{27, 64, 13, 10};
    const std::size_t whole = 7 + 98 * (4 + 960) + reset.size();

    const std::string toTheEnd = printed("F8 \"f\" Enter");
    EXPECT_EQ(toTheEnd.size(), whole);
    EXPECT_TRUE(toTheEnd.ends_with(reset));
    EXPECT_EQ(printed("F8 \"f\" Enter wait F8 \"f\" Enter"), toTheEnd + toTheEnd);
    const std::string stopped = printed("F8 \"f\" Enter Esc");
    EXPECT_EQ(stopped, toTheEnd.substr(0, 7 + 4 + 12) + reset) << "Esc stops after one cell";
}

// A print command that reads nothing: Esc ends the job, F10 ends the program at once, and the
// command is left to end on its own (it has the whole job in its pipe). The run is limited to
// a fraction of the command's time, so a program that waited for it fails.
TEST_F(VarnokProcess, F10EndsTheProgramWhileAPrintCommandStillRuns) {
    const std::filesystem::path drive = dir.path() / "data" / "varnok" / "A";
    std::filesystem::create_directories(drive);
    std::ofstream(drive / "VNK-PRN.CDE") << "51,24,51,13,76,192,3\r\n";
    const auto script = write("hang.keys", "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter "
                                           "F8 \"f\" Enter Esc F10 \"y\" Enter \"n\" Enter");
    const std::string command = "XDG_DATA_HOME=" + quoted((dir.path() / "data").string()) +
                                " XDG_STATE_HOME=" + quoted((dir.path() / "state").string()) +
                                " timeout 20 " + quoted(VARNOK_BINARY) + " --headless --keys " +
                                quoted(script.string()) + " --printer '|sleep 60' >/dev/null 2>" +
                                quoted((dir.path() / "err.txt").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "124 means the program waited for the command";
    EXPECT_NE(contents(dir.path() / "err.txt").find("printer command \"sleep 60\" still runs"),
              std::string::npos)
        << contents(dir.path() / "err.txt");
}

TEST_F(VarnokProcess, WindowWithoutADisplaySaysSo) {
    Outcome outcome = run({});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("--headless --keys FILE"), std::string::npos) << outcome.err;
}

// The picture of a saved drawing shows its cells as the editor's window showed them; the window
// row and column that carry the cursor markers (and here the cursor) are left out.
TEST_F(VarnokProcess, ExportShowsASavedDrawingAsTheWindowDid) {
    const auto drive = dir.path() / "A";
    ASSERT_EQ(run({"--glyph-files", drive.string()}).exitCode, 0);
    auto keys = write("draw.keys", "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter F6\n"
                                   "\"R1 LOAD\" Down Down Alt+W Alt+W Alt+E Enter Right Enter\n"
                                   "Down \"x\" Down Alt+G F9 \"abc\" Enter Home\n");
    auto shot = dir.path() / "shot.png";
    ASSERT_EQ(run({"--headless", "--keys", keys.string(), "--drive", "A=" + drive.string(),
                   "--screenshot", shot.string()})
                  .exitCode,
              0);
    auto picture = dir.path() / "whole.png";
    Outcome exported =
        run({"export", "--drive", "a=" + drive.string(), "--whole", "A:abc", picture.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const IndexedImage screen = readIndexedPng(shot);
    const IndexedImage whole = readIndexedPng(picture);
    ASSERT_EQ(whole.width, 98 * 8);
    ASSERT_EQ(whole.height, 80 * 8);
    constexpr int windowTop = 19;
    int differences = 0, lit = 0;
    for (int y = 16; y < 192; ++y) {
        for (int x = 16; x < 304; ++x) {
            const int colour = whole.at(x - 8, windowTop * 8 + y - 8);
            differences += colour != screen.at(x, y);
            lit += colour != 0;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(lit, 100); // the drawing is in the compared cells
}

TEST_F(VarnokProcess, AScriptsExportTokenWritesTheDrawingAsHeldInMemory) {
    auto picture = dir.path() / "typed.png";
    auto keys = write("typed.keys", "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter \"HI\"\n"
                                    "export " +
                                        picture.string() + "\n");
    ASSERT_EQ(run({"--headless", "--keys", keys.string()}).exitCode, 0);
    const IndexedImage typed = readIndexedPng(picture);
    EXPECT_EQ(typed.width, 4 * 8); // two letters and the margin
    EXPECT_EQ(typed.height, 3 * 8);
}

TEST_F(VarnokProcess, ExportExitsWithTwoForAUsageErrorAndOneForABadInput) {
    Outcome usage = run({"export", "--scale", "0", "a", "b.png"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("usage: varnok export"), std::string::npos) << usage.err;
    Outcome missing =
        run({"export", (dir.path() / "VNK-ART.NO").string(), (dir.path() / "out.png").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.png"));
}

} // namespace
} // namespace varnok

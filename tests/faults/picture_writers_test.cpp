// Every writer of pictures under the one rule: F12's picture (the key script's export), snap,
// --screenshot, varnok export (PNG and SVG) and varnok-print-preview, each aimed at a glyph file,
// a drawing, its own input, a link, a file that is no picture and one that nearly is: each is
// refused with exit code 1 and a message naming the file, and no file changes. Under a full
// disk (no file may grow) each fails the same way and the old picture stays whole.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shipped_glyphs.hpp"
#include "export/export_fixture.hpp"
#include "faults/fault_fixture.hpp"
#include "services/png_image.hpp"
#include "support/varnok_process.hpp"

namespace varnok {
namespace {

struct Command {
    std::string binary;
    std::vector<std::string> arguments;
};

// Runs the program in a child with its homes in home; with fullDisk no file of it may grow (the
// size limit, its signal ignored, as a full disk refuses a write). Standard error comes through
// a pipe, which no limit stops.
test::Outcome runProgram(const std::filesystem::path& home, const Command& command, bool fullDisk) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    std::vector<std::string> words{command.binary};
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, 0);
        ::dup2(nothing, 1);
        ::close(pipeEnds[0]);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        ::setenv("DISPLAY", "", 1);
        ::setenv("WAYLAND_DISPLAY", "", 1);
        if (fullDisk) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    test::Outcome outcome;
    char buffer[4096];
    for (ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer); got > 0;
         got = ::read(pipeEnds[0], buffer, sizeof buffer)) {
        outcome.err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::string startKeys = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter \"R\" ";

struct PictureWriters : test::ExportFiles {
    std::filesystem::path work = dir.path() / "work";
    std::filesystem::path a = work / "A";
    std::filesystem::path keys = work / "run.keys";
    std::filesystem::path stream = work / "in.bin";

    PictureWriters() {
        std::filesystem::create_directories(a);
        writeShippedGlyphFiles(a);
        writeDrawing("work/A/VNK-ART.ABC", {{2, 2, 'A'}, {3, 5, 'B'}});
        test::writeFile(keys, startKeys + "\n");
        // Reset, then eight dots of the top pin.
        test::writeFile(stream,
                        std::string("\x1B@\x1BK\x08\x00\x80\x80\x80\x80\x80\x80\x80\x80", 14));
        writeIndexedPng(work / "real.png", IndexedImage{1, 1, {0}, {Rgb{1, 2, 3}}});
        writeIndexedPng(work / "old.png", IndexedImage{1, 1, {0}, {Rgb{4, 5, 6}}});
        test::writeFile(work / "old.svg", std::string("<?xml version=\"1.0\"?>\n<svg/>\n"));
        std::filesystem::create_symlink(work / "real.png", work / "link.png");
        test::writeFile(work / "notes.png", std::string("my notes\n"));
        test::writeFile(work / "near.png", std::string("\x89PNG\r\n\x1A", 7) + " or not\n");
        test::writeFile(work / "near.svg", std::string("draw the <svg> icon\n"));
        test::writeFile(work / "page.svg", std::string("<html><body><svg></svg></body></html>\n"));
    }

    std::string drive() const { return "A=" + a.string(); }

    // A headless run of the editor whose script ends with the tokens.
    Command editor(const std::string& tokens, std::vector<std::string> more = {}) {
        test::writeFile(keys, startKeys + tokens + "\n");
        std::vector<std::string> arguments{"--headless", "--keys", keys.string(), "--drive",
                                           drive()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return {VARNOK_BINARY, arguments};
    }
};

struct Writer {
    std::string name;
    bool svg;                                                        // writes SVG, else PNG
    std::function<Command(PictureWriters&, const std::string&)> run; // aimed at the file
    std::function<std::filesystem::path(PictureWriters&)> input;     // the file it reads
};

std::vector<Writer> writers() {
    const auto script = [](PictureWriters& t) { return t.keys; };
    const auto drawing = [](PictureWriters& t) { return t.a / "VNK-ART.ABC"; };
    return {
        {"the key script's export (F12)", false,
         [](PictureWriters& t, const std::string& out) { return t.editor("export " + out); },
         script},
        {"snap", false,
         [](PictureWriters& t, const std::string& out) { return t.editor("snap " + out); }, script},
        {"--screenshot", false,
         [](PictureWriters& t, const std::string& out) {
             return t.editor("", {"--screenshot", out});
         },
         script},
        {"varnok export", false,
         [](PictureWriters& t, const std::string& out) {
             return Command{VARNOK_BINARY, {"export", "--drive", t.drive(), "A:ABC", out}};
         },
         drawing},
        {"varnok export --format svg", true,
         [](PictureWriters& t, const std::string& out) {
             return Command{VARNOK_BINARY,
                            {"export", "--format", "svg", "--drive", t.drive(), "A:ABC", out}};
         },
         drawing},
        {"varnok-print-preview", false,
         [](PictureWriters& t, const std::string& out) {
             return Command{VARNOK_PRINT_PREVIEW_BINARY, {t.stream.string(), out}};
         },
         [](PictureWriters& t) { return t.stream; }},
    };
}

TEST_F(PictureWriters, NoWriterWritesOverAnythingButAPictureOfItsKind) {
    for (const Writer& writer : writers()) {
        const std::vector<std::filesystem::path> targets{
            a / "VNK-CHR.DAE", a / "VNK-ART.ABC",  writer.input(*this),
            work / "link.png", work / "notes.png", work / (writer.svg ? "near.svg" : "near.png"),
            work / "page.svg"};
        for (const auto& target : targets) {
            const Command command = writer.run(*this, target.string());
            const auto before = test::filesOf(work);
            const test::Outcome outcome = runProgram(dir.path(), command, false);
            EXPECT_EQ(outcome.exitCode, 1) << writer.name << " over " << target << "\n"
                                           << outcome.err;
            EXPECT_NE(outcome.err.find(target.string()), std::string::npos)
                << writer.name << " over " << target << "\n"
                << outcome.err;
            EXPECT_TRUE(test::filesOf(work) == before) << writer.name << " over " << target;
        }
        // Not a blanket refusal: an old picture of the kind is replaced.
        const auto old = work / (writer.svg ? "old.svg" : "old.png");
        writeIndexedPng(work / "old.png", IndexedImage{1, 1, {0}, {Rgb{4, 5, 6}}});
        const auto before = test::filesOf(work).at(old.filename().string());
        const test::Outcome outcome =
            runProgram(dir.path(), writer.run(*this, old.string()), false);
        EXPECT_EQ(outcome.exitCode, 0) << writer.name << "\n" << outcome.err;
        EXPECT_TRUE(test::filesOf(work).at(old.filename().string()) != before) << writer.name;
    }
}

TEST_F(PictureWriters, UnderAFullDiskEveryWriterFailsAndTheOldPictureStaysWhole) {
    for (const Writer& writer : writers()) {
        const auto old = work / (writer.svg ? "old.svg" : "old.png");
        const Command command = writer.run(*this, old.string());
        const auto before = test::filesOf(work);
        const test::Outcome outcome = runProgram(dir.path(), command, true);
        EXPECT_EQ(outcome.exitCode, 1) << writer.name << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(old.string()), std::string::npos) << writer.name << "\n"
                                                                     << outcome.err;
        EXPECT_NE(outcome.err.find("the disk is full"), std::string::npos) << writer.name << "\n"
                                                                           << outcome.err;
        EXPECT_TRUE(test::filesOf(work) == before)
            << writer.name << ": old file whole, no leftover";
    }
}

} // namespace
} // namespace varnok

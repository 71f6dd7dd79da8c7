// A headless run has no one to show a failure to: every failure a window would show (a save, a
// load, a set, a print on any target, a picture, the recovery file) goes to standard error once,
// the run goes on, and it ends with exit code 1. A script error ends it with 2, even after a
// failure.

#include <gtest/gtest.h>

#include <fstream>

#include "core/shipped_glyphs.hpp"
#include "print_targets/printer_target.hpp"
#include "support/temp_dir.hpp"
#include "support/varnok_process.hpp"

namespace varnok::test {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

struct Drive {
    TempDir dir;
    std::filesystem::path a = dir.path() / "A";
    std::filesystem::path missing = dir.path() / "no-such-directory";
    std::filesystem::path notADirectory = dir.path() / "state-file";

    Drive() {
        writeShippedGlyphFiles(a);
        std::ofstream(a / "VNK-PRN.CDE", std::ios::binary) << "51,24,51,13,76,192,3\r\n";
        // F9 "DIR" fails: the drawing's file name is taken by a directory.
        std::filesystem::create_directories(a / "VNK-ART.DIR" / "inside");
        // A received set whose names would retitle and recolour the terminal.
        std::ofstream(a / "VNK-ART4.FLS", std::ios::binary)
            << "\"\x1b]0;owned\x07\",\"\x1b[31m\",\"B\",\"C\"\r\n";
        std::ofstream(notADirectory) << "a file where a directory should be\n";
    }
};

struct Case {
    Case(std::string keysIn, std::vector<std::string> optionsIn, std::string saysIn,
         int exitCodeIn = 1, std::string environmentIn = {}, bool streamedIn = false)
        : keys(std::move(keysIn)), options(std::move(optionsIn)), says(std::move(saysIn)),
          exitCode(exitCodeIn), environment(std::move(environmentIn)), streamed(streamedIn) {}
    std::string keys;                 // after the start-up answers and a typed cell
    std::vector<std::string> options; // more of the command line
    std::string says;                 // on standard error exactly once; empty: nothing failed
    int exitCode;
    std::string environment; // before the command
    bool streamed;           // the script comes through a pipe, checked as it plays
};

Outcome runCase(const Drive& drive, const Case& c) {
    const auto keys = drive.dir.path() / "run.keys";
    std::ofstream(keys) << "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter \"R\" " << c.keys
                        << "\n";
    std::vector<std::string> arguments{"--headless", "--keys",
                                       c.streamed ? "/dev/stdin" : keys.string(), "--drive",
                                       "A=" + drive.a.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    return runVarnok(drive.dir.path(), arguments,
                     "VARNOK_RECOVERY_INTERVAL_MS=0 VARNOK_PRINTER_PATIENCE_MS=300 " +
                         c.environment,
                     c.streamed ? "cat " + quoted(keys.string()) : "");
}

TEST(HeadlessFailure, EveryFailureAWindowShowsIsOnStandardErrorOnceAndInTheExitCode) {
    Drive drive;
    const std::string good = (drive.dir.path() / "good.png").string();
    const std::string lost = (drive.missing / "x.png").string();
    const std::string printFast = "F8 \"f\" Enter ";
    const std::string sleeper = "|sleep 5 #" + drive.dir.path().string();
    std::vector<Case> cases{
        {"export " + good + " snap " + good + " " + printFast + "F9 \"OK\" Enter F3 \"OK\" Enter",
         {},
         "",
         0},
        // Pictures and the recovery file.
        {"export " + lost + " export " + good, {}, "no picture written to " + lost},
        {"snap " + lost + " export " + good, {}, "no screenshot written: "},
        {"export " + good, {"--screenshot", lost}, lost},
        {"idle 3 export " + good,
         {"--state-dir", drive.notADirectory.string()},
         "no recovery file: "},
        // Drawings and sets: a save, a load, a set whose names are not files.
        {"F9 \"DIR\" Enter export " + good, {}, "VNK-ART.DIR on drive A ("},
        {"F3 \"NOP\" Enter export " + good, {}, "VNK-ART.NOP on drive A ("},
        {"F2 \"L\" Enter export " + good, {}, "\"A:VNK-ART.\\x1B]0;owned\\x07\": bad file name"},
        // Printing on every target: a file, a command, CUPS.
        {printFast + "export " + good, {"--printer", lost}, "printer \"" + lost + "\": "},
        {printFast + "export " + good, {"--printer", "|exit 3"}, "printer command \"exit 3\""},
        {printFast + "export " + good, {"--printer", sleeper}, "took nothing for 300 ms (24)"},
        {printFast + "export " + good, {"--printer", "/dev/full"}, "(27)"},
        {printFast + "export " + good,
         {"--printer", "|cat >/dev/null; exit 4"},
         "exit 4\" exited with status 4: device fault (25)"},
        // A script error wins over the failures before it, which are still told.
        {"export " + lost + " bogus", {}, "no picture written to " + lost, 2, "", true},
        {"export " + good + " bogus", {"--screenshot", lost}, lost, 2, "", true},
    };
    if (app::cupsBuilt()) {
        // A scheduler that cannot be reached; tests/print/cups_printing_test.sh has the
        // scheduler's own refusals.
        cases.push_back({printFast + "export " + good,
                         {"--printer", "cups:drawings"},
                         "CUPS queue \"drawings\"",
                         1,
                         "CUPS_SERVER=" + quoted((drive.missing / "cups.sock").string())});
    }
    for (const Case& c : cases) {
        std::filesystem::remove(good);
        const Outcome outcome = runCase(drive, c);
        const std::string what = c.keys + " " + ::testing::PrintToString(c.options) + "\n";
        EXPECT_EQ(outcome.exitCode, c.says.empty() ? 0 : c.exitCode) << what << outcome.err;
        if (!c.says.empty()) {
            EXPECT_EQ(occurrences(outcome.err, c.says), 1u) << what << outcome.err;
        }
        EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << what << outcome.err;
        // The run went on after the failure: the picture asked for later was written.
        if (c.keys.find("export " + good) != std::string::npos) {
            EXPECT_TRUE(std::filesystem::exists(good)) << what;
        }
    }
}

// The test variables are whole milliseconds from 0 to a day: anything else stops the run before
// it starts, never a wrapped, negative or cut value.
TEST(HeadlessFailure, TestVariablesOutOfRangeAreUsageErrors) {
    Drive drive;
    for (const std::string variable :
         {"VARNOK_PRINTER_PATIENCE_MS", "VARNOK_RECOVERY_INTERVAL_MS"}) {
        for (const std::string value :
             {"-1", "1e9", "99999999999999999999", "86400001", "10ms", "0x10", " 5"}) {
            const Outcome outcome =
                runCase(drive, {"export " + (drive.dir.path() / "p.png").string(),
                                {},
                                "",
                                0,
                                variable + "=" + quoted(value)});
            EXPECT_EQ(outcome.exitCode, 2) << variable << "=" << value << "\n" << outcome.err;
            EXPECT_NE(outcome.err.find(variable + "=" + value + ": expected 0 to 86400000"),
                      std::string::npos)
                << outcome.err;
            EXPECT_FALSE(std::filesystem::exists(drive.dir.path() / "p.png"));
        }
        const Outcome outcome = runCase(drive, {"", {}, "", 0, variable + "=86400000"});
        EXPECT_EQ(outcome.exitCode, 0) << variable << "\n" << outcome.err;
    }
}

} // namespace
} // namespace varnok::test

// A headless run has no one to show a notice to: what failed along the way (a picture, a
// screenshot, the recovery file) goes to standard error, the run goes on, and it ends with exit
// code 1.

#include <gtest/gtest.h>

#include <fstream>

#include "core/shipped_glyphs.hpp"
#include "support/temp_dir.hpp"
#include "support/varnok_process.hpp"

namespace varnok::test {
namespace {

TEST(HeadlessFailure, WhatOnlyANoticeWouldSayGoesToStandardErrorAndTheExitCode) {
    TempDir dir;
    const auto a = dir.path() / "A";
    writeShippedGlyphFiles(a);
    const auto missing = dir.path() / "no-such-directory";
    const auto notADirectory = dir.path() / "state-file";
    std::ofstream(notADirectory) << "a file where a directory should be\n";
    struct Case {
        std::string keys;           // after the start-up answers and a typed cell
        std::string stateDirectory; // --state-dir, when given
        std::string says;           // on standard error; empty: nothing failed
    };
    const std::string good = (dir.path() / "good.png").string();
    for (const Case& c : std::vector<Case>{
             {"export " + good + " snap " + good, "", ""},
             {"export " + (missing / "x.png").string(), "",
              "no picture written to " + (missing / "x.png").string()},
             {"snap " + (missing / "y.png").string() + " export " + good, "",
              "no screenshot written: "},
             {"idle 3", notADirectory.string(), "no recovery file: "},
         }) {
        std::filesystem::remove(good);
        const auto keys = dir.path() / "run.keys";
        std::ofstream(keys) << "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter \"R\" " << c.keys
                            << "\n";
        std::vector<std::string> arguments{"--headless", "--keys", keys.string(), "--drive",
                                           "A=" + a.string()};
        if (!c.stateDirectory.empty()) {
            arguments.insert(arguments.end(), {"--state-dir", c.stateDirectory});
        }
        const Outcome outcome = runVarnok(dir.path(), arguments, "VARNOK_RECOVERY_INTERVAL_MS=0");
        EXPECT_EQ(outcome.exitCode, c.says.empty() ? 0 : 1) << c.keys << "\n" << outcome.err;
        if (!c.says.empty()) {
            EXPECT_NE(outcome.err.find("varnok: " + c.says), std::string::npos) << outcome.err;
        }
        // The run went on after the failure: the picture asked for later was written.
        if (c.keys.find("export " + good) != std::string::npos) {
            EXPECT_TRUE(std::filesystem::exists(good)) << c.keys;
        }
    }
}

} // namespace
} // namespace varnok::test

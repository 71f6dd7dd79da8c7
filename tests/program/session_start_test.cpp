// The session start every host shares: the first start's files, and the offer of the last
// session before the start-up questions (F12 or Enter takes it up, Esc starts afresh, other keys
// are dropped), played from key scripts in process.
#include "program/session_start.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.hpp"
#include "support/temp_dir.hpp"

namespace varnok::app {
namespace {

const std::string startUpAnswers = R"("A" Enter "N" Enter "S" Enter "E" Enter )";

struct Session {
    std::vector<Int> words; // the drawings as the run left them
    std::string errors;
};

class SessionStartTest : public ::testing::Test {
  protected:
    // A run of the keys with drive A and the state directory of the test.
    Session run(const std::string& keys, bool recover, bool offer) {
        return runIn(state.path(), keys, recover, offer);
    }
    Session runIn(const std::filesystem::path& stateDirectory, const std::string& keys,
                  bool recover, bool offer, bool commandLine = true) {
        ScriptKeyboard script(parseKeyScript(keys));
        HeadlessHost host;
        DriveMap drives;
        drives.directories[0] = driveA.path();
        std::ostringstream errors;
        installFirstStartFiles(driveA.path(), errors);
        auto ctx = openSessionContext({script, host, nullptr, &script}, drives,
                                      PrinterTarget{(driveA.path() / "printer.out").string()});
        runSession(
            *ctx,
            {RecoveryFile(stateDirectory, std::chrono::seconds(1)), recover, offer, commandLine},
            errors);
        const auto words = ctx->state.drawingStore.words();
        return {{words.begin(), words.end()}, errors.str()};
    }

    test::TempDir driveA;
    test::TempDir state;
};

TEST_F(SessionStartTest, TheFirstStartPutsTheGlyphFilesAndThePrinterCodesOnDriveA) {
    std::ostringstream errors;
    installFirstStartFiles(driveA.path(), errors);
    EXPECT_EQ(errors.str(), "");
    for (const char* file : {"VNK-CHR.DAE", "VNK-PRN.CDE"}) {
        EXPECT_GT(std::filesystem::file_size(driveA.path() / file), 0u) << file;
    }
}

// Each answer to the offer after a run that did not end through F10 ("AB" typed, the script
// used up): the keys typed before the answer are dropped, so they neither reach the start-up
// questions nor the drawing.
TEST_F(SessionStartTest, TheOfferIsAnsweredByItsKeysAndDropsTheOthers) {
    const Session fresh = run(startUpAnswers, false, false);
    const Session left = run(startUpAnswers + R"("AB")", false, false);
    ASSERT_NE(left.words, fresh.words);
    const Session recovered = run("", true, false); // --recover
    EXPECT_EQ(recovered.words, left.words);

    // Taken up, the editor runs at once with "AB"; afresh, the start-up questions read their
    // answers (a key that leaked into them would spoil the first) and "AB" is typed again.
    const std::string afresh = " " + startUpAnswers + R"("AB")";
    for (const std::string& keys : {std::string(R"("xy" F12)"), std::string(R"("xy" Down Enter)"),
                                    R"("xy" Esc)" + afresh, R"(Esc)" + afresh}) {
        EXPECT_EQ(run(keys, false, true).words, left.words) << keys;
        // Each run leaves its own session; the next case starts from the one with "AB" again.
        run(startUpAnswers + R"("AB")", false, false);
    }
}

TEST_F(SessionStartTest, WithNothingToOfferTheKeysGoToTheStartUp) {
    test::TempDir unused;
    const Session offered = run(startUpAnswers + R"("AB")", false, true);
    const Session headless = runIn(unused.path(), startUpAnswers + R"("AB")", false, false);
    EXPECT_EQ(offered.words, headless.words) << "nothing was offered, so nothing was dropped";
    EXPECT_EQ(offered.errors, "");
}

// Without a user at the keys nothing is offered: the start says how to take the session up.
TEST_F(SessionStartTest, AHeadlessStartOnlySaysThatTheLastSessionIsKept) {
    run(startUpAnswers + R"("AB")", false, false);
    const Session next = run(startUpAnswers, false, false);
    EXPECT_NE(next.errors.find("varnok --recover brings its drawings back"), std::string::npos)
        << next.errors;
    // The page has no command line to name.
    const Session page = runIn(state.path(), startUpAnswers, false, false, false);
    EXPECT_EQ(page.errors, "");
}

} // namespace
} // namespace varnok::app

// The duties of every key wait, in process: the title follows a change made in the bit-mapped
// mode, a picture is served from the help, nothing is done before the editor begins, busy work
// does the duties at most every few milliseconds, and a wait that may sleep until the next key
// writes the recovery file at once.

#include <gtest/gtest.h>

#include "editor/edit_loop.hpp"
#include "engine/panel_model.hpp"
#include "program/wait_duties.hpp"
#include "services/disk_fixture.hpp"
#include "startup/startup.hpp"
#include "storage/session_file.hpp"
#include "storage/session_recovery.hpp"
#include "support/key_text.hpp"
#include "support/test_context.hpp"

namespace varnok::test {
namespace {

constexpr Int junction = 128;

struct WaitDutiesTest : ::testing::Test {
    TestContext t;
    EditorState& s = t.ctx.state;

    WaitDutiesTest() {
        t.fillSyntheticGlyphs();
        for (int g = glyphsPerHalf; g < glyphCount; ++g) { // free for the installs
            for (int w = 0; w < 8; ++w) {
                s.glyphTable.setWord(g, w, 0);
            }
        }
        s.cursorColumn = s.savedCursorColumn = 18;
        s.cursorRow = s.savedCursorRow = 11;
    }
};

// A symbol installed with Tab marks the drawing as not saved: the title says so while the mode
// goes on, as the panel does, not only once Esc is back in the editor.
TEST_F(WaitDutiesTest, TheTitleFollowsATabInstallInTheBitMappedMode) {
    setWindowCell(s, 18, 11, junction);
    t.ctx.unsaved = UnsavedMarks(s.drawingStore); // as saved
    t.keyboard.press(ch(2));                      // Ctrl-B
    t.keyboard.press(nul(75));                    // Left: the mark goes on (17, 11)
    t.keyboard.press(ch(13), shift::ctrl);        // Ctrl-M
    t.keyboard.press(nul(77));
    t.keyboard.press(nul(77)); // the box on (19, 11): the junction is inside
    t.keyboard.press("\t");
    std::string titleAtLastPoll;
    bool unsavedInPanel = false;
    t.keyboard.onPoll = [&] {
        titleAtLastPoll = t.host.title;
        unsavedInPanel = app::panelModel(t.ctx, InputMode::bitmap, true, {}).unsaved;
    };
    t.run(drawEditorScreen);
    ASSERT_GE(windowCell(s, 18, 11), 4096) << "the junction became a symbol of its own";
    EXPECT_TRUE(unsavedInPanel);
    EXPECT_NE(titleAtLastPoll.find(" * "), std::string::npos) << titleAtLastPoll;
}

// A picture asked for while the help is shown is written there, not when the editor is back.
TEST_F(WaitDutiesTest, APictureAskedForInTheHelpIsWrittenThere) {
    const auto file = t.drive.path() / "help.png";
    t.keyboard.press(nul(59)); // F1
    t.keyboard.idle(2);
    bool writtenInTheHelp = false;
    t.keyboard.onPoll = [&] {
        if (t.keyboard.polls == 1) { // the help's first poll
            t.keyboard.pictureRequest = file.string();
        }
        if (t.keyboard.polls == 2) {
            writtenInTheHelp = std::filesystem::exists(file);
        }
    };
    t.run(drawEditorScreen);
    EXPECT_TRUE(writtenInTheHelp);
    EXPECT_EQ(t.host.notices, std::vector<std::string>{"picture written to " + file.string()});
}

// The start-up questions come before the editor: they title nothing and leave a picture request
// with the front end for the editor.
TEST_F(WaitDutiesTest, TheStartUpQuestionsDoNoDuties) {
    t.keyboard.pictureRequest = (t.drive.path() / "early.png").string();
    t.keyboard.type("A\r");
    t.run(startUp);
    EXPECT_EQ(t.host.title, "");
    EXPECT_TRUE(t.keyboard.pictureRequest.has_value());
    EXPECT_TRUE(t.host.notices.empty());
}

// Counts its runs in the host's notices.
void countedDuty(Context& ctx, WaitSpan) {
    dynamic_cast<FakeHost&>(ctx.host).notices.emplace_back("duty");
}

// Busy polls (printing polls after every cell) do the duties at most once a gap, the others at
// every poll.
TEST_F(WaitDutiesTest, BusyPollsDoTheDutiesAtMostOnceAGap) {
    t.ctx.keyboard.install({.beforePoll = {countedDuty}});
    constexpr int busyPolls = 20000;
    t.keyboard.idle(busyPolls + 11);
    t.ctx.keyboard.readKey({Poll::blink, InputMode::editor});
    ASSERT_EQ(t.host.notices.size(), 1u);
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < busyPolls; ++i) {
        t.ctx.keyboard.readKey({Poll::busy, InputMode::working});
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    const auto gaps = static_cast<std::size_t>(elapsed / WaitingKeyboard::busyGap);
    const std::size_t busyRuns = t.host.notices.size() - 1;
    EXPECT_LE(busyRuns, gaps + 1) << "in " << busyPolls << " busy polls";
    for (int i = 0; i < 10; ++i) {
        t.ctx.keyboard.readKey({Poll::waitKey, InputMode::bitmap});
    }
    EXPECT_EQ(t.host.notices.size(), busyRuns + 11);
}

// With an hour's interval, a change after the first waits at a blink poll, which comes back by
// itself, but is written before a wait that may sleep until the next key.
TEST_F(WaitDutiesTest, AWaitThatMaySleepWritesAChangeAtOnce) {
    t.ctx.recovery = RecoveryFile(t.drive.path() / "state", std::chrono::hours(1));
    noteSessionStart(t.ctx);
    const auto fileCell = [&] {
        auto kept = std::make_unique<EditorState>();
        std::array<bool, drawingCount> marks{};
        restoreSession(decodeSessionFile(t.ctx.recovery.read().value()).data, *kept, marks);
        return kept->drawingStore.cell(5, 5, 0);
    };
    t.keyboard.idle(3);
    s.drawingStore.set(5, 5, 0, 'a');
    t.ctx.keyboard.readKey({Poll::blink, InputMode::editor});
    ASSERT_EQ(fileCell(), 'a') << "the first change at once";
    s.drawingStore.set(5, 5, 0, 'b');
    t.ctx.keyboard.readKey({Poll::blink, InputMode::editor});
    EXPECT_EQ(fileCell(), 'a') << "a blink poll keeps the interval";
    t.ctx.keyboard.readKey({Poll::waitKey, InputMode::bitmap});
    EXPECT_EQ(fileCell(), 'b');
}

} // namespace
} // namespace varnok::test

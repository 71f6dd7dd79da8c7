// Keeping the recovery file while the editor runs, and taking it up again: when it is written,
// what a run that changed nothing leaves alone, what F10 marks, and what a bad file gives.

#include "storage/session_recovery.hpp"

#include "storage/session_file.hpp"
#include "storage/storage_fixture.hpp"

namespace varnok::test {
namespace {

// F10, "y" to leave, "n" to the glyph save.
void pressExit(FakeKeyboard& keys) {
    keys.press(StorageTest::fKey(10));
    for (const char* key : {"y", "\r", "n", "\r"}) {
        keys.press(key);
    }
}

// Another run of the program on the same state directory.
struct LaterRun : StorageTest {
    explicit LaterRun(const std::filesystem::path& stateDir) {
        ctx.recovery = RecoveryFile(stateDir, std::chrono::milliseconds(0));
    }
    void TestBody() override {}
};

struct SessionRecoveryTest : StorageTest {
    std::filesystem::path stateDir = root.path() / "state";

    SessionRecoveryTest() { keepIn(std::chrono::milliseconds(0)); }
    void keepIn(RecoveryFile::Clock::duration interval) {
        ctx.recovery = RecoveryFile(stateDir, interval);
    }
    // The session in the file, restored into a state of its own.
    std::unique_ptr<EditorState> fileState(bool* ended = nullptr) {
        const auto file = ctx.recovery.read();
        EXPECT_TRUE(file.has_value());
        const SessionFile session = decodeSessionFile(*file);
        if (ended != nullptr) {
            *ended = session.endedByExit;
        }
        auto state = std::make_unique<EditorState>();
        std::array<bool, drawingCount> marks{};
        restoreSession(session.data, *state, marks);
        return state;
    }
};

TEST_F(SessionRecoveryTest, AnIdlePollAfterAChangeWritesTheSession) {
    s.cursorColumn = 5;
    s.cursorRow = 6;
    s.savedCursorColumn = 5;
    s.savedCursorRow = 6;
    keys.type("Q");
    run(editLoop);
    EXPECT_FALSE(std::filesystem::exists(ctx.recovery.path())) << "no poll waited for a key";
    keys.idle(1);
    run(editLoop);
    bool ended = true;
    EXPECT_EQ(fileState(&ended)->drawingStore.cell(6, 5, 0), 'Q');
    EXPECT_FALSE(ended);
    EXPECT_EQ(std::filesystem::status(stateDir).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(SessionRecoveryTest, WithinTheIntervalOnlyTheFirstChangeIsWrittenUntilTheRunStops) {
    keepIn(std::chrono::hours(1));
    keys.type("A");
    keys.idle(1);
    keys.type("B");
    keys.idle(1);
    run(editLoop);
    const auto first = fileState();
    EXPECT_EQ(first->drawingStore.cell(11, 18, 0), 'A');
    EXPECT_EQ(first->drawingStore.cell(11, 19, 0), 0);
    keepSessionAtStop(ctx);
    EXPECT_EQ(fileState()->drawingStore.cell(11, 19, 0), 'B');
}

// A run that changes nothing must not replace the unfinished session of an earlier run, not
// even at F10; one that took it up or changed something marks it as ended.
TEST_F(SessionRecoveryTest, OnlyARunThatChangedOrRecoveredTheSessionMarksItEnded) {
    keys.type("Z");
    keys.idle(1);
    run(editLoop);
    const Bytes unfinished = readFile(ctx.recovery.path());
    ASSERT_TRUE(lastSessionNotice(ctx.recovery).has_value());
    EXPECT_NE(lastSessionNotice(ctx.recovery)->find("varnok --recover"), std::string::npos);

    LaterRun later(stateDir);
    later.keys.idle(3);
    pressExit(later.keys);
    later.run(editLoop);
    keepSessionAtStop(later.ctx);
    EXPECT_EQ(readFile(ctx.recovery.path()), unfinished);

    LaterRun recovering(stateDir);
    ASSERT_EQ(takeUpSession(recovering.ctx), std::nullopt);
    EXPECT_EQ(recovering.s.drawingStore.cell(11, 18, 0), 'Z');
    pressExit(recovering.keys);
    recovering.run(editLoop);
    bool ended = false;
    fileState(&ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(lastSessionNotice(ctx.recovery), std::nullopt);
}

TEST_F(SessionRecoveryTest, TakingUpABadFileSaysSoAndLeavesTheState) {
    std::filesystem::create_directories(stateDir);
    for (const std::string& contents : {std::string("garbage"), std::string()}) {
        writeFile(ctx.recovery.path(), contents);
        s.drawingStore.cell(1, 1, 0) = 55;
        const auto message = takeUpSession(ctx);
        ASSERT_TRUE(message.has_value());
        EXPECT_NE(message->find(ctx.recovery.path().string()), std::string::npos) << *message;
        EXPECT_NE(message->find("starting as usual"), std::string::npos) << *message;
        EXPECT_EQ(s.drawingStore.cell(1, 1, 0), 55);
        EXPECT_FALSE(ctx.recovery.progress.recovered);
    }
    std::filesystem::remove(ctx.recovery.path());
    EXPECT_NE(takeUpSession(ctx)->find("there is no recovery file"), std::string::npos);
    ctx.recovery = RecoveryFile();
    EXPECT_NE(takeUpSession(ctx)->find("--state-dir"), std::string::npos);
}

TEST_F(SessionRecoveryTest, AFileThatCannotBeWrittenIsSaidOnceAndTheEditorGoesOn) {
    ctx.recovery.setFaultSeam([](WriteStep step) { return step == WriteStep::write ? ENOSPC : 0; });
    keys.type("A");
    keys.idle(1);
    keys.type("B");
    keys.idle(1);
    run(editLoop);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_NE(host.notices[0].find("no recovery file: "), std::string::npos);
    EXPECT_EQ(s.drawingStore.cell(11, 19, 0), 'B');
    EXPECT_FALSE(std::filesystem::exists(ctx.recovery.path()));
    EXPECT_TRUE(messages.empty()) << "the emulated screen shows nothing of it";
}

} // namespace
} // namespace varnok::test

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

// The first change of a run is written before the next key is read, however long the editor
// idled before it and however fast the keys come: a kill a moment later loses nothing. Later
// changes wait for the interval.
TEST_F(SessionRecoveryTest, TheFirstChangeIsWrittenAtOnceLaterOnesAfterTheInterval) {
    keepIn(std::chrono::hours(1));
    s.cursorColumn = 5;
    s.cursorRow = 6;
    s.savedCursorColumn = 5;
    s.savedCursorRow = 6;
    keys.idle(3);
    keys.type("QW");
    run(editLoop);
    bool ended = true;
    const auto first = fileState(&ended);
    EXPECT_EQ(first->drawingStore.cell(6, 5, 0), 'Q');
    EXPECT_EQ(first->drawingStore.cell(6, 6, 0), 0) << "the second change waits for the interval";
    EXPECT_FALSE(ended);
    EXPECT_EQ(std::filesystem::status(stateDir).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    keepSessionAtStop(ctx);
    EXPECT_EQ(fileState()->drawingStore.cell(6, 6, 0), 'W');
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

// A session taken up keeps the unsaved marks it was written with: the drawings it brings back
// are no change of their own (nothing to undo), and undoing a later change does not clear a mark
// that the session had.
TEST_F(SessionRecoveryTest, ATakenUpSessionKeepsItsMarksThroughLaterUndos) {
    keys.type("Z");
    run(editLoop);
    keepSessionAtStop(ctx);

    LaterRun recovering(stateDir);
    ASSERT_EQ(takeUpSession(recovering.ctx), std::nullopt);
    const DrawingStore& store = recovering.s.drawingStore;
    EXPECT_EQ(store.cell(11, 18, 0), 'Z');
    EXPECT_TRUE(recovering.ctx.unsaved.marked(store, 0));
    EXPECT_FALSE(recovering.ctx.unsaved.marked(store, 1));
    recovering.keys.press(ext(14)); // Alt-Backspace: nothing to undo yet
    recovering.keys.type("Y");
    recovering.keys.press(ext(14));
    recovering.run(editLoop);
    EXPECT_EQ(store.cell(11, 18, 0), 'Z') << "the taken-up drawing is not undone";
    EXPECT_EQ(store.cell(11, 19, 0), 0);
    EXPECT_TRUE(recovering.ctx.unsaved.marked(store, 0));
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
        s.drawingStore.set(1, 1, 0, 55);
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

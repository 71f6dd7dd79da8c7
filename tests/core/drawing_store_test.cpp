#include "core/drawing_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/drawing_history.hpp"
#include "core/unsaved_marks.hpp"
#include "machine/failure.hpp"

namespace varnok {
namespace {

std::uint16_t word(int row, int column) {
    return static_cast<std::uint16_t>(row + drawingRows * column);
}

struct DrawingStoreTest : ::testing::Test {
    std::unique_ptr<DrawingStore> storePtr = std::make_unique<DrawingStore>();
    DrawingStore& store = *storePtr;
};

TEST_F(DrawingStoreTest, AWriteMovesItsDrawingsRevisionAndIsJournalledWhileTheJournalIsOpen) {
    store.set(3, 7, 2, 200); // before the journal opens: no entry, but the revision moves
    const Revision first = store.revision(2);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(store.revision(1), 0u);

    store.openJournal();
    store.set(3, 7, 2, 200); // the value it holds: no change at all
    EXPECT_EQ(store.revision(2), first);
    store.set(3, 7, 2, 201);
    store.set(80, 130, 7, 129);
    EXPECT_NE(store.revision(2), first);
    const DrawingJournal journal = store.takeJournal();
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].drawing, 2);
    EXPECT_EQ(journal.entries[0].word, word(3, 7));
    EXPECT_EQ(journal.entries[0].before, 200);
    EXPECT_EQ(journal.entries[1].word, word(80, 130));
    EXPECT_TRUE(journal.touched[2] && journal.touched[7] && !journal.touched[0]);
    EXPECT_EQ(journal.revisionBefore[2], first);
    EXPECT_TRUE(store.takeJournal().entries.empty()) << "taken once";
}

TEST_F(DrawingStoreTest, AWriteOutsideTheStoreIsAnIndexFailureAndTouchesNothing) {
    store.openJournal();
    EXPECT_THROW(store.set(81, 1, 0, 5), Failure);
    EXPECT_THROW(store.set(1, 131, 0, 5), Failure);
    EXPECT_THROW(store.set(1, 1, 8, 5), Failure);
    EXPECT_THROW(store.setAt(0, drawingWords, 5), Failure);
    EXPECT_TRUE(store.takeJournal().entries.empty());
    for (int d = 0; d < drawingCount; ++d) {
        EXPECT_EQ(store.revision(d), 0u);
    }
}

// A load replaces the block whole; only the cells that differ are reported, and a fill that
// fails half way keeps what it wrote, as a file cut short does.
TEST_F(DrawingStoreTest, ABlockReplaceReportsTheCellsThatChanged) {
    store.set(1, 1, 4, 40);
    store.openJournal();
    store.rewriteBlock(4, [](std::span<std::uint8_t> block) {
        block[2 * word(1, 1)] = 40; // as it was
        block[2 * word(2, 1)] = 41;
        block[2 * word(5, 9)] = 42;
    });
    const DrawingJournal journal = store.takeJournal();
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0].word, word(2, 1));
    EXPECT_EQ(store.cell(5, 9, 4), 42);

    EXPECT_THROW(store.rewriteBlock(4,
                                    [](std::span<std::uint8_t> block) {
                                        block[2 * word(6, 9)] = 43;
                                        throw std::runtime_error("cut short");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(store.cell(6, 9, 4), 43);

    auto copy = std::make_unique<DrawingStore>();
    copy->set(2, 2, 0, 7);
    const Revision before = copy->revision(4);
    *copy = store; // an assignment is a replace of every block
    EXPECT_TRUE(std::ranges::equal(copy->words(), store.words()));
    EXPECT_NE(copy->revision(4), before);
}

// Copying a store and assigning one mean the same: the cells are taken as writes of the store
// that takes them, so its journal and revisions stay its own. A copy does not take up the
// other's open journal; an assignment is journalled by the store assigned to.
TEST_F(DrawingStoreTest, ACopyAndAnAssignmentTakeTheCellsAndLeaveEachJournalToItsStore) {
    store.set(1, 1, 0, 5);
    store.openJournal();
    store.set(2, 2, 1, 6);

    const auto copy = std::make_unique<DrawingStore>(store);
    EXPECT_TRUE(std::ranges::equal(copy->words(), store.words()));
    EXPECT_FALSE(copy->journalOpen());
    copy->set(3, 3, 1, 7);
    EXPECT_TRUE(copy->takeJournal().entries.empty()) << "the copy has no journal of its own yet";
    EXPECT_EQ(store.cell(3, 3, 1), 0);

    auto assigned = std::make_unique<DrawingStore>();
    assigned->set(4, 4, 2, 9);
    assigned->openJournal();
    *assigned = store;
    EXPECT_TRUE(std::ranges::equal(assigned->words(), store.words()));
    const DrawingJournal journal = assigned->takeJournal();
    ASSERT_EQ(journal.entries.size(), 3u) << "two cells taken, one cleared";
    EXPECT_TRUE(journal.touched[0] && journal.touched[1] && journal.touched[2]);

    const DrawingJournal own = store.takeJournal();
    ASSERT_EQ(own.entries.size(), 1u) << "neither copy nor assignment touched the source's";
    EXPECT_EQ(own.entries[0].word, word(2, 2));
}

// A state taken up whole, as the recovery file's is: a copy changed and assigned back inside a
// step is one step of the history, and its undo gives back the cells and the saved mark.
TEST_F(DrawingStoreTest, AStoreAssignedFromAChangedCopyIsOneUndoableStep) {
    DrawingHistory history;
    UnsavedMarks unsaved(store);
    store.set(5, 5, 0, 50);
    unsaved.clear(store, 0);
    history.beginStep(store, "take up");
    auto changed = std::make_unique<DrawingStore>(store);
    changed->set(5, 5, 0, 51);
    changed->set(6, 5, 0, 52);
    store = *changed;
    history.endStep(store);
    EXPECT_TRUE(unsaved.marked(store, 0));
    ASSERT_EQ(history.undoSteps(0), 1u);

    history.undo(store, 0);
    EXPECT_EQ(store.cell(5, 5, 0), 50);
    EXPECT_EQ(store.cell(6, 5, 0), 0);
    EXPECT_FALSE(unsaved.marked(store, 0)) << "back at the saved revision";
}

// The history merges what a step wrote: a cell written twice counts once with its first glyph,
// a cell back at its glyph is no change, and a drawing left as it was gets its revision back.
TEST_F(DrawingStoreTest, TheHistoryTakesTheJournalMergedAndTheMarkFollowsTheRevision) {
    DrawingHistory history;
    UnsavedMarks unsaved(store);
    history.beginStep(store, "first");
    store.set(1, 1, 0, 10);
    store.set(1, 1, 0, 11);
    store.set(2, 1, 0, 12);
    store.set(2, 1, 0, 0);
    store.set(4, 4, 3, 9);
    store.set(4, 4, 3, 0);
    history.endStep(store);
    ASSERT_EQ(history.undoSteps(0), 1u);
    EXPECT_EQ(history.undoSteps(3), 0u) << "drawing 3 is as it was";
    EXPECT_FALSE(unsaved.marked(store, 3));
    EXPECT_TRUE(unsaved.marked(store, 0));

    const HistoryStep* undone = history.undo(store, 0);
    ASSERT_NE(undone, nullptr);
    ASSERT_EQ(undone->cells.size(), 1u);
    EXPECT_EQ(store.cell(1, 1, 0), 0);
    EXPECT_FALSE(unsaved.marked(store, 0)) << "back at the saved state";
    history.redo(store, 0);
    EXPECT_EQ(store.cell(1, 1, 0), 11);
    EXPECT_TRUE(unsaved.marked(store, 0));
    unsaved.clear(store, 0);
    history.undo(store, 0);
    EXPECT_TRUE(unsaved.marked(store, 0)) << "saved after the step: its undo differs from the file";

    // A new change after an undo gets a revision of its own, even when it writes what the file
    // holds: the mark says "changed since the save", as other editors do.
    history.beginStep(store, "second");
    store.set(1, 1, 0, 11);
    history.endStep(store);
    EXPECT_TRUE(unsaved.marked(store, 0));
    EXPECT_EQ(history.redoSteps(0), 0u);
}

} // namespace
} // namespace varnok

/*
 * Tests undo and redo of cell changes, kept separately for each drawing. Whatever is written to
 * the store between beginStep and endStep becomes one named step of each drawing it touched; undo
 * and redo then write the cells back and return the step, or null when there is none left. The
 * later tests fill the history past its step limit and its byte budget and check which steps
 * survive.
 */
#include "core/drawing_history.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace varnok {
namespace {

struct DrawingHistoryTest : ::testing::Test {
    std::unique_ptr<DrawingStore> storePtr = std::make_unique<DrawingStore>();
    DrawingStore& store = *storePtr;
    DrawingHistory history;

    // One step that writes the glyph into `cells` cells, column by column from cell (1, 1).
    void step(const char* what, int drawing, Int glyph, int cells = 1) {
        history.beginStep(store, what);
        for (int k = 0; k < cells; ++k) {
            // Rows 1 to 80 fill before the column moves on: k = 79 gives (80, 1), k = 80 gives (1,
            // 2), and 2,000 cells take 25 columns.
            store.set(1 + k % 80, 1 + k / 80, drawing, glyph);
        }
        history.endStep(store);
    }
    // Really undoes a step, so every call changes the store and moves the drawing one step back.
    std::string undoName(int drawing) {
        const HistoryStep* s = history.undo(store, drawing);
        return s == nullptr ? "none" : s->what;
    }
};

TEST_F(DrawingHistoryTest, UndoAndRedoWalkTheStepsOfOneDrawing) {
    step("first", 0, 40);
    step("second", 0, 41);
    history.beginStep(store, "no change"); // a key that changed nothing is no step
    history.endStep(store);
    EXPECT_EQ(history.undoSteps(0), 2u);

    EXPECT_EQ(undoName(0), "second");
    EXPECT_EQ(store.cell(1, 1, 0), 40);
    EXPECT_EQ(undoName(0), "first");
    EXPECT_EQ(store.cell(1, 1, 0), 0);
    EXPECT_EQ(undoName(0), "none");

    const HistoryStep* redone = history.redo(store, 0);
    ASSERT_NE(redone, nullptr);
    EXPECT_STREQ(redone->what, "first");
    EXPECT_EQ(store.cell(1, 1, 0), 40);
    EXPECT_EQ(redone->cells.size(), 1u);

    // The history's own writes are no new step, and a new change drops what could be redone.
    history.beginStep(store, "third");
    store.set(5, 5, 0, 50);
    history.endStep(store);
    EXPECT_EQ(history.redoSteps(0), 0u);
    EXPECT_EQ(history.redo(store, 0), nullptr);
    EXPECT_EQ(undoName(0), "third");
    // "second" was still waiting to be redone when "third" was recorded, so it is gone and "first"
    // comes next.
    EXPECT_EQ(undoName(0), "first");
    EXPECT_EQ(store.cell(1, 1, 0), 0);
    EXPECT_EQ(store.cell(5, 5, 0), 0);
}

TEST_F(DrawingHistoryTest, AStepOverSeveralDrawingsIsOneStepOfEach) {
    step("typing", 1, 70);
    history.beginStep(store, "pads");
    store.set(2, 2, 1, 380);
    store.set(3, 3, 4, 381);
    history.endStep(store);

    EXPECT_EQ(undoName(4), "pads");
    EXPECT_EQ(store.cell(3, 3, 4), 0);
    EXPECT_EQ(store.cell(2, 2, 1), 380) << "drawing 1 keeps its part until it is undone there";
    EXPECT_EQ(undoName(1), "pads");
    EXPECT_EQ(undoName(1), "typing");
    EXPECT_EQ(undoName(4), "none");
}

TEST_F(DrawingHistoryTest, ChangesOutsideAnyStepAreTakenAsTheyStand) {
    store.set(1, 1, 2, 33); // written before any step, as a start-up restore would
    step("typing", 2, 34);
    EXPECT_EQ(undoName(2), "typing");
    // The undo goes back to the 33 that stood when the step began, not to a blank cell.
    EXPECT_EQ(store.cell(1, 1, 2), 33);
    EXPECT_EQ(undoName(2), "none");
}

TEST_F(DrawingHistoryTest, PastTheStepLimitTheOldestStepsGo) {
    const int extra = 10;
    for (int i = 0; i < static_cast<int>(DrawingHistory::stepLimit) + extra; ++i) {
        step("typing", 3, static_cast<Int>(1000 + i));
    }
    EXPECT_EQ(history.undoSteps(3), DrawingHistory::stepLimit);
    // Undoes all that is kept. The ten oldest steps, glyphs 1000 to 1009, were dropped and cannot
    // be undone, so the cell ends at 1009.
    while (history.undo(store, 3) != nullptr) {
    }
    EXPECT_EQ(store.cell(1, 1, 3), 1000 + extra - 1) << "the state after the oldest step kept";
}

TEST_F(DrawingHistoryTest, PastTheByteBudgetTheOldestStepsOfAllDrawingsGo) {
    // Steps of 2,000 cells in turn over the drawings, far more than the budget holds.
    const int steps = 2000;
    for (int i = 0; i < steps; ++i) {
        // Successive steps of a drawing carry different glyphs, so each one changes all 2,000
        // cells.
        step("load", i % drawingCount, static_cast<Int>(i + 1), 2000);
    }
    EXPECT_LE(history.stepBytes(), DrawingHistory::byteBudget);
    EXPECT_LT(history.memoryBytes(), 4'000'000u);
    std::size_t kept = 0;
    for (int d = 0; d < drawingCount; ++d) {
        kept += history.undoSteps(d);
        EXPECT_GT(history.undoSteps(d), 0u) << "every drawing keeps its latest steps " << d;
    }
    EXPECT_LT(kept, static_cast<std::size_t>(steps));
    // The drawing whose turn would come next has waited longest since its latest step, so that
    // step is the likeliest to have been dropped.
    EXPECT_EQ(undoName(steps % drawingCount), "load");
}

TEST_F(DrawingHistoryTest, ADrawingOutsideTheStoreIsAnIndexFailure) {
    EXPECT_THROW(history.undo(store, 8), Failure);
    EXPECT_THROW(history.redo(store, -1), Failure);
}

} // namespace
} // namespace varnok

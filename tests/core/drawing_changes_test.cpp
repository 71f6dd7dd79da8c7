/*
 * Tests a detector that finds which cells of a drawing store have changed since it last took the
 * store's state. Each test writes straight into the store, then asks: check lists the changes by
 * drawing and takes the new state, pending only answers yes or no, and accept takes the state
 * without listing it. A result therefore depends on the calls before it.
 */
#include "core/drawing_changes.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace varnok {
namespace {

struct DrawingChangesTest : ::testing::Test {
    std::unique_ptr<DrawingStore> storePtr = std::make_unique<DrawingStore>();
    DrawingStore& store = *storePtr;
    DrawingChangeDetector detector;

    // Word numbers run down a column first, so (3, 7) lies two words before (5, 7) and is expected
    // first.
    static std::uint16_t word(int row, int column) {
        return static_cast<std::uint16_t>(row + drawingRows * column);
    }
};

TEST_F(DrawingChangesTest, ReportsEachChangedCellOnceWithItsGlyphBeforeAndAfter) {
    store.cell(5, 7, 2) = 33;
    store.cell(80, 130, 7) = 129; // the last word of the store
    store.cell(0, 0, 0) = 4096;   // the first one
    store.cell(3, 7, 2) = 200;    // earlier in store order than (5, 7) of the same drawing
    store.cell(9, 9, 4) = 77;
    store.cell(9, 9, 4) = 0; // written back before the check: no change

    const DrawingChanges changes = detector.check(store);
    EXPECT_EQ(changes.cells[0], (std::vector<CellChange>{{0, 0, 4096}}));
    EXPECT_EQ(changes.cells[2],
              (std::vector<CellChange>{{word(3, 7), 0, 200}, {word(5, 7), 0, 33}}));
    EXPECT_EQ(changes.cells[7], (std::vector<CellChange>{{word(80, 130), 0, 129}}));
    for (int d : {1, 3, 4, 5, 6}) {
        EXPECT_FALSE(changes.changed(d)) << d;
    }
    EXPECT_EQ(changes.cells[2][1].row(), 5);
    EXPECT_EQ(changes.cells[2][1].column(), 7);

    EXPECT_FALSE(detector.check(store).any()) << "a second check starts from the first";
    store.cell(5, 7, 2) = 34;
    EXPECT_EQ(detector.check(store).cells[2], (std::vector<CellChange>{{word(5, 7), 33, 34}}));
}

TEST_F(DrawingChangesTest, PendingLooksWithoutTakingTheChanges) {
    EXPECT_FALSE(detector.pending(store));
    store.cell(1, 1, 3) = 32;
    EXPECT_TRUE(detector.pending(store));
    EXPECT_TRUE(detector.pending(store));
    EXPECT_TRUE(detector.check(store).changed(3));
    EXPECT_FALSE(detector.pending(store));
}

TEST_F(DrawingChangesTest, AcceptedWritesAreNotReported) {
    store.cell(1, 1, 0) = 40;
    store.cell(2, 1, 0) = 41;
    // Takes over one word only; the next word, (2, 1), must still be reported.
    detector.accept(store, 0, word(1, 1));
    EXPECT_EQ(detector.check(store).cells[0], (std::vector<CellChange>{{word(2, 1), 0, 41}}));

    store.cell(10, 10, 6) = 50;
    detector.accept(store);
    EXPECT_FALSE(detector.check(store).any());

    // Valid drawings are 0 to 7 and valid words end at drawingWords - 1, so each call is one past
    // the end.
    EXPECT_THROW(detector.accept(store, 8, 0), Failure);
    EXPECT_THROW(detector.accept(store, 0, drawingWords), Failure);
}

TEST_F(DrawingChangesTest, StartsFromTheStoreItIsGiven) {
    store.cell(4, 4, 1) = 99;
    DrawingChangeDetector fromStore(store);
    EXPECT_FALSE(fromStore.pending(store));
    // The fixture's detector was made without a store and starts from blank cells, so it sees the
    // 99.
    EXPECT_TRUE(detector.pending(store));
}

} // namespace
} // namespace varnok

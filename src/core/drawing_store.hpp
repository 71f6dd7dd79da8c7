#pragma once
// The eight drawings' cells. Every write goes through the store, which reports it: a drawing's
// revision moves with each change of its cells, and while a journal is open each change leaves
// the cell's old value in it. The undo history, the unsaved marks and the recovery file follow
// the drawings through these two, never by keeping a copy of the cells.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/numeric.hpp"

namespace varnok {

inline constexpr int drawingRows = 81;                               // rows 0..80
inline constexpr int drawingMaxColumns = 131;                        // columns 0..130
inline constexpr int drawingWords = drawingRows * drawingMaxColumns; // 10,611
inline constexpr int drawingCount = 8;
inline constexpr int drawingBlockBytes = drawingWords * 2;

using DrawingBlockBytes = std::span<const std::uint8_t, drawingBlockBytes>;
using Revision = std::uint64_t;

// A changed cell as the journal keeps it: the drawing, the cell's word in the drawing's block
// (row + 81 x column) and the glyph it held before the write.
struct JournalEntry {
    std::uint8_t drawing = 0;
    std::uint16_t word = 0;
    Int before = 0;
};

// What the store wrote since the journal was last taken: the entries in the order written, and
// for each drawing written the revision it had before the first of them.
struct DrawingJournal {
    std::vector<JournalEntry> entries;
    std::array<bool, drawingCount> touched{};
    std::array<Revision, drawingCount> revisionBefore{};
};

// Eight drawings of 81 rows by 131 columns; cell (r, c) of drawing d is word r + 81 c + 10611 d,
// stored little-endian as the drawing files hold them.
class DrawingStore {
  public:
    DrawingStore() = default;
    // A copy and an assignment mean the same: this store takes the other's cells, each change
    // reported as any write. What reports them stays this store's own: its revisions move on
    // from its own, and its journal is its own (a copy starts with none), so the undo history and
    // the marks that follow one store never take up another's journal or revisions.
    DrawingStore(const DrawingStore& other);
    DrawingStore& operator=(const DrawingStore& other);

    Int cell(long long row, long long column, long long drawing) const;
    Int cellAt(int drawing, std::uint16_t word) const;
    // The 81 cells of one column of a drawing, row 0 first.
    std::span<const Int, drawingRows> column(long long drawing, long long column) const;
    // Writes one cell (every index checked, error 9, nothing touched); a write of the value the
    // cell holds is no change.
    void set(long long row, long long column, long long drawing, Int glyph);
    void setAt(int drawing, std::uint16_t word, Int glyph);

    // The 21,222 bytes of one drawing's block, as its file holds them.
    DrawingBlockBytes blockBytes(long long drawing) const;
    // All cells of the eight drawings, block after block.
    std::span<const Int, drawingWords * drawingCount> words() const { return words_; }
    // Replaces a drawing's block whole, as a load does; each changed cell is reported.
    void replaceBlock(long long drawing, DrawingBlockBytes bytes);
    // Fills a copy of the block and replaces the block with it, also when `fill` throws: a file
    // cut short leaves what it held.
    template <typename Fill> void rewriteBlock(long long drawing, Fill fill);

    // Moves with every change of the drawing's cells; no two states of the store's drawings get
    // the same revision, so a drawing with its revision of earlier holds what it held then.
    Revision revision(int drawing) const;
    // For the undo history, whose own writes are no new step: a cell written past the journal,
    // and the drawing given back the revision it had when it held what it holds again.
    void setUnjournalled(int drawing, std::uint16_t word, Int glyph);
    void restoreRevision(int drawing, Revision revision);

    // From now on every change is journalled until taken.
    void openJournal();
    bool journalOpen() const { return journalOpen_; }
    // What was journalled since the last take; the journal stays open.
    DrawingJournal takeJournal();

  private:
    void write(std::size_t index, Int glyph, bool journalled = true);

    std::array<Int, drawingWords * drawingCount> words_{};
    std::array<Revision, drawingCount> revisions_{};
    Revision lastRevision_ = 0;
    bool journalOpen_ = false;
    DrawingJournal journal_;
};

// Fills a copy of `now` (on the heap: tables are large) and hands it to `replace`, also when
// `fill` throws.
template <std::size_t N, typename Fill, typename Replace>
void rewriteCopy(std::span<const std::uint8_t, N> now, Fill fill, Replace replace) {
    std::vector<std::uint8_t> copy(now.begin(), now.end());
    const std::span<std::uint8_t, N> bytes(copy.data(), N);
    try {
        fill(bytes);
    } catch (...) {
        replace(std::span<const std::uint8_t, N>(bytes));
        throw;
    }
    replace(std::span<const std::uint8_t, N>(bytes));
}

template <typename Fill> void DrawingStore::rewriteBlock(long long drawing, Fill fill) {
    rewriteCopy(blockBytes(drawing), fill,
                [&](DrawingBlockBytes bytes) { replaceBlock(drawing, bytes); });
}

} // namespace varnok

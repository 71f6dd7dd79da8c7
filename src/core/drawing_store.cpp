/*
 * Keeps the cells of all drawings in one flat array and sends each change through a single private
 * write, which journals the old value, stores the new one and moves the drawing's revision. Reads
 * and writes by coordinates first become a range-checked word index, so a bad index fails before a
 * cell is touched. Whole-block loads and assignment go cell by cell through the same write, so
 * they journal like single edits.
 */
#include "core/drawing_store.hpp"

#include <cstring>

namespace varnok {

namespace {
// Each coordinate is checked by itself, since the sum would hide a bad one: row 81 of column 0
// would land on row 0 of column 1. Row 2, column 3 of drawing 1 gives 2 + 243 + 10611 = 10856.
std::size_t wordIndex(long long row, long long column, long long drawing) {
    checkIndex(row, 0, drawingRows - 1);
    checkIndex(column, 0, drawingMaxColumns - 1);
    checkIndex(drawing, 0, drawingCount - 1);
    return static_cast<std::size_t>(row + drawingRows * column + drawingWords * drawing);
}

std::size_t wordIndex(int drawing, std::uint16_t word) {
    checkIndex(drawing, 0, drawingCount - 1);
    checkIndex(word, 0, drawingWords - 1);
    return static_cast<std::size_t>(drawing) * drawingWords + word;
}
} // namespace

// The members start at their defaults, zero cells and a closed journal, so the nonzero cells
// copied here move revisions but leave no journal entries.
DrawingStore::DrawingStore(const DrawingStore& other) {
    *this = other;
}

DrawingStore& DrawingStore::operator=(const DrawingStore& other) {
    if (this != &other) {
        for (int d = 0; d < drawingCount; ++d) {
            replaceBlock(d, other.blockBytes(d));
        }
    }
    return *this;
}

Int DrawingStore::cell(long long row, long long column, long long drawing) const {
    return words_[wordIndex(row, column, drawing)];
}

Int DrawingStore::cellAt(int drawing, std::uint16_t word) const {
    return words_[wordIndex(drawing, word)];
}

std::span<const Int, drawingRows> DrawingStore::column(long long drawing, long long column) const {
    return std::span<const Int, drawingRows>(&words_[wordIndex(0, column, drawing)], drawingRows);
}

void DrawingStore::set(long long row, long long column, long long drawing, Int glyph) {
    write(wordIndex(row, column, drawing), glyph);
}

void DrawingStore::setAt(int drawing, std::uint16_t word, Int glyph) {
    write(wordIndex(drawing, word), glyph);
}

void DrawingStore::setUnjournalled(int drawing, std::uint16_t word, Int glyph) {
    write(wordIndex(drawing, word), glyph, false);
}

void DrawingStore::write(std::size_t index, Int glyph, bool journalled) {
    const Int before = words_[index];
    if (before == glyph) {
        return;
    }
    const auto drawing = static_cast<std::size_t>(index / drawingWords);
    if (journalOpen_ && journalled) {
        // Only the first journalled change since the last take saves the revision, and it must do
        // so before the revision moves below.
        if (!journal_.touched[drawing]) {
            journal_.touched[drawing] = true;
            journal_.revisionBefore[drawing] = revisions_[drawing];
        }
        journal_.entries.push_back(JournalEntry{static_cast<std::uint8_t>(drawing),
                                                static_cast<std::uint16_t>(index % drawingWords),
                                                before});
    }
    words_[index] = glyph;
    // The counter is shared by all drawings and restoreRevision leaves it alone: with 9 given out
    // and a drawing set back to 5, its next change gets 10, so 6 is not reused for different
    // cells.
    revisions_[drawing] = ++lastRevision_;
}

DrawingBlockBytes DrawingStore::blockBytes(long long drawing) const {
    checkIndex(drawing, 0, drawingCount - 1);
    const auto* first = reinterpret_cast<const std::uint8_t*>(words_.data()) +
                        static_cast<std::size_t>(drawing) * drawingBlockBytes;
    return DrawingBlockBytes(first, drawingBlockBytes);
}

void DrawingStore::replaceBlock(long long drawing, DrawingBlockBytes bytes) {
    checkIndex(drawing, 0, drawingCount - 1);
    const std::size_t first = static_cast<std::size_t>(drawing) * drawingWords;
    for (std::size_t w = 0; w < static_cast<std::size_t>(drawingWords); ++w) {
        Int glyph = 0;
        // The source bytes need not be aligned for an Int, so they are copied out rather than read
        // through a cast.
        std::memcpy(&glyph, bytes.data() + 2 * w, sizeof glyph);
        write(first + w, glyph);
    }
}

Revision DrawingStore::revision(int drawing) const {
    checkIndex(drawing, 0, drawingCount - 1);
    return revisions_[static_cast<std::size_t>(drawing)];
}

void DrawingStore::restoreRevision(int drawing, Revision revision) {
    checkIndex(drawing, 0, drawingCount - 1);
    revisions_[static_cast<std::size_t>(drawing)] = revision;
}

void DrawingStore::openJournal() {
    journalOpen_ = true;
}

DrawingJournal DrawingStore::takeJournal() {
    DrawingJournal taken = std::move(journal_);
    // Moving empties no flags, since arrays of plain values are copied; without this reset the
    // next step would keep an outdated revisionBefore.
    journal_ = DrawingJournal{};
    return taken;
}

} // namespace varnok

/*
 * Keeps an undo and a redo stack for each drawing, filled from the journal of writes that the
 * store keeps. endStep reduces the journal to the cells that really changed, and record pushes one
 * step for each drawing concerned. undo and redo share apply, which swaps a step's glyphs with the
 * store's and passes the step to the other stack. bytes_ must follow each step added or dropped,
 * as dropOldestSteps measures it against the budget.
 */
#include "core/drawing_history.hpp"

#include <algorithm>
#include <utility>

namespace varnok {

std::size_t DrawingHistory::index(int drawing) {
    checkIndex(drawing, 0, drawingCount - 1);
    return static_cast<std::size_t>(drawing);
}

// Counts capacity, not size, because that is the memory held. Moving a step between stacks keeps
// its capacity, so apply can leave bytes_ alone.
std::size_t DrawingHistory::bytesOf(const HistoryStep& step) {
    return sizeof(HistoryStep) + step.cells.capacity() * sizeof(CellSwap);
}

std::size_t DrawingHistory::memoryBytes() const {
    return sizeof(*this) + bytes_;
}

void DrawingHistory::beginStep(DrawingStore& store, const char* what) {
    // Steps don't nest: an open one is ended first. If the journal is already open without a step,
    // its earlier writes become part of this one.
    if (open_ != nullptr) {
        endStep(store);
    } else if (!store.journalOpen()) {
        store.openJournal();
    }
    open_ = what;
}

namespace {
// The cells of one drawing's entries (sorted by cell, in write order within a cell) that do not
// hold their first glyph before the step again.
std::vector<CellSwap> changedCells(const DrawingStore& store, int drawing,
                                   std::span<const JournalEntry> entries) {
    std::vector<CellSwap> cells;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JournalEntry& first = entries[i];
        while (i + 1 < entries.size() && entries[i + 1].word == first.word) {
            ++i;
        }
        // Only the first entry's glyph counts. A cell written 5 to 7 and back to 5 has entries
        // with before 5 and 7; the store holds 5 again, so the cell is left out.
        if (store.cellAt(drawing, first.word) != first.before) {
            cells.push_back(CellSwap{first.word, first.before});
        }
    }
    return cells;
}
} // namespace

void DrawingHistory::endStep(DrawingStore& store) {
    if (open_ == nullptr) {
        return;
    }
    DrawingJournal journal = store.takeJournal();
    // The sort must be stable: changedCells takes the first entry of a cell as its earliest write.
    std::stable_sort(journal.entries.begin(), journal.entries.end(),
                     [](const JournalEntry& a, const JournalEntry& b) {
                         return a.drawing != b.drawing ? a.drawing < b.drawing : a.word < b.word;
                     });
    auto from = journal.entries.begin();
    while (from != journal.entries.end()) {
        const int drawing = from->drawing;
        const auto to = std::find_if(from, journal.entries.end(),
                                     [&](const JournalEntry& e) { return e.drawing != drawing; });
        const Revision before = journal.revisionBefore[index(drawing)];
        std::vector<CellSwap> cells = changedCells(
            store, drawing,
            std::span<const JournalEntry>(&*from, static_cast<std::size_t>(to - from)));
        if (cells.empty()) {
            store.restoreRevision(drawing, before); // it holds what it held then
        } else {
            record(drawing, std::move(cells), before);
        }
        from = to;
    }
    // Cleared only after the loop, since record takes the step's name from open_.
    open_ = nullptr;
}

void DrawingHistory::record(int drawing, std::vector<CellSwap> cells, Revision revisionBefore) {
    // Redo steps hold glyphs for a state that this new change has left behind, so they go.
    for (const HistoryStep& dropped : redo_[index(drawing)]) {
        bytes_ -= bytesOf(dropped);
    }
    redo_[index(drawing)].clear();

    // Done before bytesOf measures the capacity.
    cells.shrink_to_fit();
    HistoryStep step{open_, nextOrder_++, std::move(cells), revisionBefore};
    bytes_ += bytesOf(step);
    Steps& steps = undo_[index(drawing)];
    steps.push_back(std::move(step));
    if (steps.size() > stepLimit) {
        bytes_ -= bytesOf(steps.front());
        steps.pop_front();
    }
    dropOldestSteps(drawing);
}

// The oldest undo step of all drawings goes first, never the one just recorded; redo steps of
// other drawings only when no undo step is left to drop.
void DrawingHistory::dropOldestSteps(int keptDrawing) {
    // Ends with the budget still exceeded when nothing more may be dropped, as when the newest
    // step alone is larger than the budget.
    while (bytes_ > byteBudget) {
        Steps* oldest = nullptr;
        for (int d = 0; d < drawingCount; ++d) {
            Steps& steps = undo_[index(d)];
            const std::size_t keep = d == keptDrawing ? 1 : 0;
            if (steps.size() > keep &&
                (oldest == nullptr || steps.front().order < oldest->front().order)) {
                oldest = &steps;
            }
        }
        for (int d = 0; oldest == nullptr && d < drawingCount; ++d) {
            if (d != keptDrawing && !redo_[index(d)].empty()) {
                oldest = &redo_[index(d)]; // its front is the step farthest from being redone
            }
        }
        if (oldest == nullptr) {
            return;
        }
        bytes_ -= bytesOf(oldest->front());
        oldest->pop_front();
    }
}

const HistoryStep* DrawingHistory::undo(DrawingStore& store, int drawing) {
    return apply(store, drawing, undo_[index(drawing)], redo_[index(drawing)]);
}

const HistoryStep* DrawingHistory::redo(DrawingStore& store, int drawing) {
    return apply(store, drawing, redo_[index(drawing)], undo_[index(drawing)]);
}

const HistoryStep* DrawingHistory::apply(DrawingStore& store, int drawing, Steps& from, Steps& to) {
    if (open_ == nullptr && store.journalOpen()) {
        open_ = "changes"; // what was written since the last step is a step of its own first
    }
    // If this records a change to the same drawing, its redo stack is emptied, so a redo right
    // after a fresh edit finds nothing and returns null.
    endStep(store);
    if (from.empty()) {
        return nullptr;
    }
    HistoryStep step = std::move(from.back());
    from.pop_back();
    const Revision now = store.revision(drawing);
    // After the swap the step holds the glyphs it replaced, which is what the opposite move needs.
    // The writes bypass the journal, or they would be recorded as a new change.
    for (CellSwap& cell : step.cells) {
        const Int glyph = store.cellAt(drawing, cell.word);
        store.setUnjournalled(drawing, cell.word, cell.glyph);
        cell.glyph = glyph;
    }
    store.restoreRevision(drawing, step.revision);
    step.revision = now;
    to.push_back(std::move(step));
    // Points into the stack, so it is good only until a later call moves or drops the step.
    return &to.back();
}

} // namespace varnok

#include "core/drawing_history.hpp"

#include <utility>

namespace varnok {

std::size_t DrawingHistory::index(int drawing) {
    checkIndex(drawing, 0, drawingCount - 1);
    return static_cast<std::size_t>(drawing);
}

std::size_t DrawingHistory::bytesOf(const HistoryStep& step) {
    return sizeof(HistoryStep) + step.cells.capacity() * sizeof(CellSwap);
}

std::size_t DrawingHistory::memoryBytes() const {
    return sizeof(*this) + bytes_ +
           sizeof(Int) * static_cast<std::size_t>(drawingWords) * drawingCount;
}

void DrawingHistory::beginStep(const DrawingStore& store, const char* what) {
    if (open_ != nullptr) {
        endStep(store);
    } else if (!stepsBegun_) {
        detector_.accept(store);
    }
    stepsBegun_ = true;
    open_ = what;
}

void DrawingHistory::endStep(const DrawingStore& store) {
    if (open_ == nullptr) {
        return;
    }
    const DrawingChanges changes = detector_.check(store);
    for (int d = 0; d < drawingCount; ++d) {
        if (changes.changed(d)) {
            record(d, changes.cells[index(d)]);
        }
    }
    open_ = nullptr;
}

void DrawingHistory::record(int drawing, const std::vector<CellChange>& changes) {
    for (const HistoryStep& dropped : redo_[index(drawing)]) {
        bytes_ -= bytesOf(dropped);
    }
    redo_[index(drawing)].clear();

    HistoryStep step{open_, nextOrder_++, {}};
    step.cells.reserve(changes.size());
    for (const CellChange& change : changes) {
        step.cells.push_back(CellSwap{change.word, change.before});
    }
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
    endStep(store);
    if (from.empty()) {
        return nullptr;
    }
    HistoryStep step = std::move(from.back());
    from.pop_back();
    const std::size_t block = index(drawing) * drawingWords;
    for (CellSwap& cell : step.cells) {
        std::swap(store.words[block + cell.word], cell.glyph);
        detector_.accept(store, drawing, cell.word);
    }
    to.push_back(std::move(step));
    return &to.back();
}

const char* stepNameOf(const Key& key, std::span<const KeyStepName> names, const char* otherwise) {
    for (const KeyStepName& entry : names) {
        if (key.is(entry.key)) {
            return entry.name;
        }
    }
    return otherwise;
}

} // namespace varnok

/*
 * Finds changed cells by comparing the drawing store with a private copy, word by word where
 * needed. check reports each difference and copies it over, pending only compares, and accept
 * updates the copy silently. Both arrays share one flat layout, drawing after drawing and column
 * after column, so a single index serves both.
 */
#include "core/drawing_changes.hpp"

#include <algorithm>
#include <cstring>

namespace varnok {

namespace {
constexpr std::size_t storeWords = static_cast<std::size_t>(drawingWords) * drawingCount;

bool sameWords(const Int* a, const Int* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(Int)) == 0;
}

// Compares whole drawings, then columns, then cells: almost everything of a check is unchanged.
template <typename OnChange>
void forEachDifference(const Int* copy, const Int* store, OnChange onChange) {
    // drawingWords must be a whole multiple of drawingRows, or the last column compared would run
    // into the next drawing.
    for (std::size_t block = 0; block < storeWords; block += drawingWords) {
        if (sameWords(copy + block, store + block, drawingWords)) {
            continue;
        }
        for (std::size_t first = block; first < block + drawingWords; first += drawingRows) {
            if (sameWords(copy + first, store + first, drawingRows)) {
                continue;
            }
            for (std::size_t i = first; i < first + drawingRows; ++i) {
                if (copy[i] != store[i]) {
                    onChange(i);
                }
            }
        }
    }
}
} // namespace

bool DrawingChanges::any() const {
    return std::any_of(cells.begin(), cells.end(), [](const auto& list) { return !list.empty(); });
}

DrawingChangeDetector::DrawingChangeDetector() : copy_(storeWords, Int{0}) {}

DrawingChangeDetector::DrawingChangeDetector(const DrawingStore& store)
    : copy_(store.words.begin(), store.words.end()) {}

DrawingChanges DrawingChangeDetector::check(const DrawingStore& store) {
    DrawingChanges changes;
    forEachDifference(copy_.data(), store.words.data(), [&](std::size_t i) {
        const std::size_t drawing = i / drawingWords;
        // The remainder is the place inside the drawing: with 81 rows, word 165 is column 2, row
        // 3.
        const auto word = static_cast<std::uint16_t>(i % drawingWords);
        changes.cells[drawing].push_back(CellChange{word, copy_[i], store.words[i]});
        // Updating the copy during the walk is harmless, as this word has already been compared
        // and the walk only goes forward.
        copy_[i] = store.words[i];
    });
    return changes;
}

bool DrawingChangeDetector::pending(const DrawingStore& store) const {
    return !sameWords(copy_.data(), store.words.data(), storeWords);
}

void DrawingChangeDetector::accept(const DrawingStore& store) {
    std::copy(store.words.begin(), store.words.end(), copy_.begin());
}

void DrawingChangeDetector::accept(const DrawingStore& store, int drawing, std::uint16_t word) {
    checkIndex(drawing, 0, drawingCount - 1);
    checkIndex(word, 0, drawingWords - 1);
    const std::size_t i = static_cast<std::size_t>(drawing) * drawingWords + word;
    copy_[i] = store.words[i];
}

} // namespace varnok

#include "core/unsaved_marks.hpp"

namespace varnok {

void noteDrawingChanges(const DrawingStore& store, UnsavedMarks& unsaved) {
    if (!unsaved.detector.pending(store)) {
        return;
    }
    const DrawingChanges changes = unsaved.detector.check(store);
    for (int d = 0; d < drawingCount; ++d) {
        if (changes.changed(d)) {
            unsaved.marks[static_cast<std::size_t>(d)] = true;
        }
    }
}

void clearUnsavedMark(const DrawingStore& store, UnsavedMarks& unsaved, int drawing) {
    noteDrawingChanges(store, unsaved);
    element(unsaved.marks, drawing) = false;
}

} // namespace varnok

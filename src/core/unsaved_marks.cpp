/*
 * Tells unsaved drawings by comparing the store's revision with the one remembered at the last
 * clear, so an edit needs no call here.
 */
#include "core/unsaved_marks.hpp"

namespace varnok {

UnsavedMarks::UnsavedMarks(const DrawingStore& store) {
    for (int d = 0; d < drawingCount; ++d) {
        clear(store, d);
    }
}

bool UnsavedMarks::marked(const DrawingStore& store, int drawing) const {
    return element(saved_, drawing) != store.revision(drawing);
}

std::array<bool, drawingCount> UnsavedMarks::marks(const DrawingStore& store) const {
    std::array<bool, drawingCount> all{};
    for (int d = 0; d < drawingCount; ++d) {
        all[static_cast<std::size_t>(d)] = marked(store, d);
    }
    return all;
}

void UnsavedMarks::clear(const DrawingStore& store, int drawing) {
    element(saved_, drawing) = store.revision(drawing);
}

void UnsavedMarks::setMarked(int drawing) {
    // The largest Revision value serves as one no drawing state has, so the mark holds until clear
    // overwrites it.
    element(saved_, drawing) = noRevision;
}

} // namespace varnok

#pragma once
// Which drawings have changes not saved with F9: a mark per drawing, set when any of its cells
// changes and cleared when it is saved, loaded, or loaded as part of a set.

#include <array>

#include "core/drawing_changes.hpp"

namespace varnok {

struct UnsavedMarks {
    DrawingChangeDetector detector;
    std::array<bool, drawingCount> marks{};
};

// Marks every drawing whose cells changed since the last look.
void noteDrawingChanges(const DrawingStore& store, UnsavedMarks& unsaved);
// The drawing now matches its file; changes of the other drawings are noted first.
void clearUnsavedMark(const DrawingStore& store, UnsavedMarks& unsaved, int drawing);

} // namespace varnok

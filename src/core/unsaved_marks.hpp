#pragma once
// Which drawings have changes not saved with F9. A drawing is marked while its revision differs
// from the one it was saved or loaded at, so undoing back to that state clears the mark again.

#include <array>
#include <limits>

#include "core/drawing_store.hpp"

namespace varnok {

class UnsavedMarks {
  public:
    // Every drawing as the store holds it now counts as saved.
    UnsavedMarks() = default;
    explicit UnsavedMarks(const DrawingStore& store);

    bool marked(const DrawingStore& store, int drawing) const;
    std::array<bool, drawingCount> marks(const DrawingStore& store) const;
    // The drawing now matches its file.
    void clear(const DrawingStore& store, int drawing);
    // The drawing differs from its file whatever is undone (a session taken up with the mark).
    void setMarked(int drawing);

  private:
    static constexpr Revision noRevision = std::numeric_limits<Revision>::max();
    std::array<Revision, drawingCount> saved_{};
};

} // namespace varnok

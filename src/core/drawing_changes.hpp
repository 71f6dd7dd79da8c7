#pragma once
// Which cells of the drawing store changed since the last check. Cells are written through
// references everywhere in the editor, so no writer reports anything: a detector keeps a copy of
// the store from its last check and compares. Every user that needs to know what changed (the
// undo history, the window title's unsaved mark) keeps a detector of its own, so one user's
// checks never hide changes from another.

#include <array>
#include <cstdint>
#include <vector>

#include "core/state.hpp"

namespace varnok {

// One changed cell: its word in the drawing's block (row + 81 x column) and its glyph number
// before and after.
struct CellChange {
    std::uint16_t word = 0;
    Int before = 0;
    Int after = 0;

    int row() const { return word % drawingRows; }
    int column() const { return word / drawingRows; }
    bool operator==(const CellChange&) const = default;
};

// The changes found by one check, drawing by drawing, each list in store order (column by
// column, down each column). Every cell of the block counts, also row 0, column 0 and the
// columns beyond drawingColumns, which a load can write.
struct DrawingChanges {
    std::array<std::vector<CellChange>, drawingCount> cells;

    bool changed(int drawing) const { return !cells[static_cast<std::size_t>(drawing)].empty(); }
    bool any() const;
};

class DrawingChangeDetector {
  public:
    // The copy starts as an empty store, the store of a fresh editor state.
    DrawingChangeDetector();
    explicit DrawingChangeDetector(const DrawingStore& store);

    // The cells where the store differs from the copy; afterwards the copy equals the store, so
    // the next check reports only what is written after this one.
    DrawingChanges check(const DrawingStore& store);
    // Whether a check would report anything; the copy is not touched.
    bool pending(const DrawingStore& store) const;
    // Takes the store as it stands without reporting it: the next check starts from here.
    void accept(const DrawingStore& store);
    // The same for one cell of one drawing, leaving every other difference to the next check.
    void accept(const DrawingStore& store, int drawing, std::uint16_t word);

  private:
    std::vector<Int> copy_; // on the heap: a store is 169,776 bytes
};

} // namespace varnok

#pragma once
// Undo and redo of the drawings' cells. The history cuts the editor's work into steps (one key
// of the edit loop, or one operation started by it): a step begins when its key is read and ends
// when control is back where keys are read; the cells the store journalled in between become one
// step of each drawing they belong to. Each drawing has a
// history of its own. Only cells are kept: the glyph table and the names are not part of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "core/drawing_store.hpp"
#include "machine/keyboard.hpp"

namespace varnok {

// A cell of a step and the glyph it holds on the other side of the step: applying the step
// swaps the two, so an undone step is at once ready to be redone and the other way round.
struct CellSwap {
    std::uint16_t word = 0; // row + 81 x column in the drawing's block
    Int glyph = 0;

    int row() const { return word % drawingRows; }
    int column() const { return word / drawingRows; }
};

struct HistoryStep {
    const char* what = ""; // what the step was, for the user ("paste", "typing"); static text
    std::uint64_t order = 0;
    std::vector<CellSwap> cells; // in store order
    // The drawing's revision on the other side of the step, given back with its cells.
    Revision revision = 0;
};

class DrawingHistory {
  public:
    // Steps kept per drawing, and the bytes all steps of all drawings may take together; past
    // either the oldest steps go first.
    static constexpr std::size_t stepLimit = 256;
    static constexpr std::size_t byteBudget = 3'500'000;

    // Ends the step under way, if any, and begins one named `what` (static text). Changes made
    // before the first step (start-up, a restored file) are taken as they stand, not recorded:
    // the first step opens the store's journal. Once steps have begun, a change between two
    // steps goes with the next one.
    void beginStep(DrawingStore& store, const char* what);
    // Ends the step under way: every drawing whose cells changed gets one step, and its redo
    // steps are dropped. Cells written more than once count once; cells back at the glyph they
    // held are no change, and a drawing left as it was gets its revision back. Nothing happens
    // when no step is under way.
    void endStep(DrawingStore& store);

    // Ends the step under way, then takes back the drawing's last step (or does again its last
    // undone one) in the store. The step applied, valid until the next call; nullptr if none.
    const HistoryStep* undo(DrawingStore& store, int drawing);
    const HistoryStep* redo(DrawingStore& store, int drawing);

    std::size_t undoSteps(int drawing) const { return undo_[index(drawing)].size(); }
    std::size_t redoSteps(int drawing) const { return redo_[index(drawing)].size(); }
    // What the steps take now (stepBytes), and with the history itself.
    std::size_t stepBytes() const { return bytes_; }
    std::size_t memoryBytes() const;

  private:
    using Steps = std::deque<HistoryStep>;
    static std::size_t index(int drawing);
    static std::size_t bytesOf(const HistoryStep& step);
    void record(int drawing, std::vector<CellSwap> cells, Revision revisionBefore);
    const HistoryStep* apply(DrawingStore& store, int drawing, Steps& from, Steps& to);
    void dropOldestSteps(int keptDrawing);

    const char* open_ = nullptr;
    std::uint64_t nextOrder_ = 0;
    std::size_t bytes_ = 0;
    std::array<Steps, drawingCount> undo_;
    std::array<Steps, drawingCount> redo_; // back(): the next step to redo
};

} // namespace varnok

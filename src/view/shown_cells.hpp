#pragma once
// What the cells of a drawing show, many at a time: the window turns some nine hundred glyph
// numbers into cell pixels for each full redraw, and one by one that costs as much as copying
// the pixels themselves.

#include <span>

#include "core/glyph_table.hpp"

namespace varnok {

// The all-blank cell that empty cells (core/state.hpp's showsEmpty) show: one object for every
// file, so that its address is a constant.
inline constexpr CellPixels blankCellPixels{};
// shown[i] becomes the blank cell for an empty numbers[i], else the table's pixels of it. The
// wide lookup (four at a time) needs a processor that wideShownCells says has it; the narrow one
// runs anywhere, and both give the same.
void shownCells(std::span<const Int> numbers, const GlyphTable& table, const CellPixels** shown,
                bool wide);
bool wideShownCells();

} // namespace varnok

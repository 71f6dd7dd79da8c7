#pragma once
// The pointer in the bit-mapped mode and its tools, as their keys: a click moves the box to the
// cell, or a tool's cursor pixel to the pixel; in the line tool a drag draws along its path with
// right Shift and the keypad's directions (core/pointer_keys.hpp).

#include <vector>

#include "core/pointer_keys.hpp"

namespace varnok {

// The main state: arrows that move the box to the cell clicked (or where a drag ended).
std::vector<KeyPress> boxPointerKeys(const EditorState& state, const PointerAction& action);
// The line, circle and rectangle tools.
std::vector<KeyPress> toolPointerKeys(const EditorState& state, InputMode mode,
                                      const PointerAction& action);

} // namespace varnok

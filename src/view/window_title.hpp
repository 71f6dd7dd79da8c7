#pragma once
// The window's title, outside the emulated screen: which drawing is shown, its name, whether it
// has changes not saved with F9, and the palette entry that Enter would place, e.g.
//   VARNOK - drawing 2 "amp" * - resistor
// A drawing that has no name yet (noNameYet, or empty) shows none.

#include <string>

#include "core/context.hpp"

namespace varnok {

std::string windowTitle(const EditorState& state, const UnsavedMarks& unsaved);
// Gives the host the title (it keeps one that is the same); nothing where there is no title.
void showWindowTitle(Context& ctx);

} // namespace varnok

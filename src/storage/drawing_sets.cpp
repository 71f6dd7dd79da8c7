#include "storage/drawing_sets.hpp"

#include "editor/edit_loop.hpp"

namespace varnok {

// Not built yet: these keys return to the edit loop.
Next showDirectory(Context&) { return Next{topOfEditLoop}; }

void drawingSetMenu(Context&) {}

} // namespace varnok

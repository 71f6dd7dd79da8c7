#include "print/print_drawing.hpp"

#include "editor/edit_loop.hpp"

namespace varnok {

// Not built yet: these keys return to the edit loop.
Next printDrawing(Context&) { return Next{topOfEditLoop}; }

} // namespace varnok

#include "storage/drawing_files.hpp"

#include "editor/edit_loop.hpp"

namespace varnok {

// Not built yet: these keys return to the edit loop.
Next saveDrawing(Context&) { return Next{topOfEditLoop}; }
Next loadDrawing(Context&) { return Next{topOfEditLoop}; }

} // namespace varnok

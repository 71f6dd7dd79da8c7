#include "bitmap/area_tools.hpp"

namespace varnok {

// Not built yet: nothing is restored.
void oopsRestore(Context&) {}

} // namespace varnok

#include "storage/exit_program.hpp"

#include "core/driver.hpp"

namespace varnok {

// Not built yet: F10 ends the program at once.
Next exitProgram(Context& ctx) { return endProgram(ctx, 0); }

} // namespace varnok

#pragma once
// F1 to F10, as the rows of the editor's table (editor/key_table.hpp) start them, and the
// general failure handler.

#include "core/context.hpp"
#include "core/driver.hpp"

namespace varnok {

Next generalFailureHandler(Context& ctx);

// F1: the help pages.
Next helpKey(Context& ctx);
// F2 to F10: the operation, with the general failure handler armed first.
template <Step operation> Next armedOperation(Context& ctx) {
    armFailureHandler(ctx, generalFailureHandler);
    return Next{operation};
}
// keyText holds a function key: its row's operation (error 9 for any other key).
Next functionKeyDispatch(Context& ctx);

} // namespace varnok

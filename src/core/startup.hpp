#pragma once
// The program's entry: state, title screen and the configuration questions, then the editor.

#include "core/context.hpp"

namespace varnok {

Next startUp(Context& ctx);
Next configurationDialogue(Context& ctx);

} // namespace varnok

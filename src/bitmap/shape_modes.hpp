#pragma once
// The shape tools of the bit-mapped mode: line (with freehand drawing and the line from a
// reference), circle and arc, rectangle. Each is a mode with its own label, in which the box
// moves by single pixels and only the cursor pixel and the edge marks show. Every way out goes
// to bitmapModeStart.

#include <string>
#include <vector>

#include "core/context.hpp"
#include "machine/input_mode.hpp"

namespace varnok {

Next lineMode(Context& ctx);
Next lineFromReference(Context& ctx);
Next circleMode(Context& ctx);
Next rectangleMode(Context& ctx);

// The panel's key lines of the line, circle and rectangle tools and of the zoom, beside the keys
// their loops test for (bitmap/tool_keys.cpp); none for any other mode.
std::vector<std::string> toolKeyLines(InputMode mode);

} // namespace varnok

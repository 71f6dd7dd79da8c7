#pragma once
// The shape tools of the bit-mapped mode: line (with freehand drawing and the line from a
// reference), circle and arc, rectangle. Each is a mode with its own label, in which the box
// moves by single pixels and only the cursor pixel and the edge marks show. Every way out goes
// to bitmapModeStart.

#include <span>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "core/mode_keys.hpp"
#include "machine/input_mode.hpp"

namespace varnok {

Next lineMode(Context& ctx);
Next lineFromReference(Context& ctx);
Next circleMode(Context& ctx);
Next rectangleMode(Context& ctx);

// The keys the loops of the line, circle and rectangle tools and of the zoom test for, each with
// the line the panel lists it on (bitmap/tool_keys.cpp). The loops test them as they go, a key
// often doing a little of several things; the mode's dispatch test holds the table to them.
struct ToolKey {
    enum class Match { key, ctrlHeld, rightShift };
    Match match;
    KeyCode code;     // for key and ctrlHeld; rightShift takes any key with right Shift held
    const char* keys; // as the panel names them
    const char* line;
};
// None for a mode that is not a tool.
std::span<const ToolKey> toolKeys(InputMode mode);
const ToolKey* toolKeyFor(InputMode mode, const Key& key);
// The panel's lines of the tool: each row's line once with its keys as choices, then the
// pointer's.
std::vector<ModeKeyLine> toolKeyLines(InputMode mode);

} // namespace varnok

#pragma once
// Reading a typed line at the text cursor, with its editing keys, split into values.

#include <span>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/screen.hpp"
#include "platform/values.hpp"

namespace varnok {

// Writes the prompt, "? ", reads a line and splits it into exactly kinds.size() values; a wrong
// count or a non-number asks again after "Redo from start" (and "Overflow" first when a number
// is outside the 16-bit range).
std::vector<Value> inputLine(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                             std::span<const ValueKind> kinds, bool stayOnLine);

} // namespace varnok

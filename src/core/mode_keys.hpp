#pragma once
// The keys of each mode as the panel lists them, made from the mode's own table of commands by
// the room that owns the mode: declared here so that the engine names it without including the
// operation rooms (editor/mode_keys.cpp defines it).

#include <string>
#include <vector>

#include "machine/input_mode.hpp"

namespace varnok {

// A few short lines (at most 27 characters) of every key that works in the mode. They never
// change: the panel asks for them at every frame it shows, so they are made once.
const std::vector<std::string>& modeKeyLines(InputMode mode);

} // namespace varnok

#pragma once
// The editing of one typed line on the text grid, behind a prompt that is already printed.

#include <cstddef>
#include <string>

#include "machine/keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok {

enum class AfterEnter { nextRow, stayOnLine };

// Reads keys until Enter and returns the line. The line runs on from the cursor over as many
// rows as it needs; when it reaches past row 25 the text window scrolls up under it.
std::string readEditedLine(Screen& screen, Keyboard& keyboard, AfterEnter after,
                           InputMode mode = InputMode::dialogue);

} // namespace varnok

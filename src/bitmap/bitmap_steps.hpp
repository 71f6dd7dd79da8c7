#pragma once
// What the undo history calls the steps of the bit-mapped mode: each key of its key wait begins
// one, named after the tool that changes cells ("mark", "install", "turn", "zoom", "enlarge").

#include "machine/keyboard.hpp"

namespace varnok {

const char* bitmapStepName(const Key& key);

} // namespace varnok

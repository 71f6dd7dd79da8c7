#pragma once
// The pointer's keys as the keyboard types them, for every source of pointer actions (the
// window's and the page's pointer, a key script's tokens).

#include <optional>

#include "core/state.hpp"
#include "engine/pointer_input.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

// The pointer's next key in the mode, typed with the locks as they stand.
std::optional<Key> nextPointerKey(PointerInput& pointer, const EditorState& state, InputMode mode,
                                  LockState& locks);

} // namespace varnok::app

#include "engine/pointer_typing.hpp"

#include <string>

namespace varnok::app {

std::optional<Key> nextPointerKey(PointerInput& pointer, const EditorState& state, InputMode mode,
                                  LockState& locks) {
    for (;;) {
        const std::optional<KeyPress> press = pointer.nextKey(state, mode);
        if (!press) {
            return std::nullopt;
        }
        // A key the model gives no text (a lock) is pressed, and the next one is taken.
        if (std::string text = pressPcKey(press->key, press->held, locks); !text.empty()) {
            return Key{text, pcShiftState(press->held, locks)};
        }
    }
}

} // namespace varnok::app

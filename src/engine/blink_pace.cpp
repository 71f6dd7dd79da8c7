#include "engine/blink_pace.hpp"

namespace varnok::app {

bool BlinkPace::mayWait(Poll kind) {
    // The last pass drew the cursor and nothing took it off.
    if (blinkShown(kind) && !lastGaveKey_) {
        cursorShown_ = true;
    }
    return cursorShown_;
}

bool BlinkPace::passFollows(Poll kind) const {
    return !cursorShown_ && !(blinkShown(kind) && !lastGaveKey_);
}

void BlinkPace::gave(const std::string& key) {
    lastGaveKey_ = !key.empty();
    if (lastGaveKey_) {
        cursorShown_ = false;
    }
}

} // namespace varnok::app

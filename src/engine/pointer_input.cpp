/*
 * Collects left drags, right clicks and wheel turns as queued actions and hands them out later as
 * single keys. A plain left drag is judged only at its release, while a line tool stroke queues an
 * action at each new pixel. Both share leftDown_, and stroking_ tells them apart.
 */
#include "engine/pointer_input.hpp"

namespace varnok::app {

namespace {
// Lets the pointer tremble within a cell and still count as a click.
bool sameCell(ScreenPoint a, ScreenPoint b) {
    return a.x / cellSize == b.x / cellSize && a.y / cellSize == b.y / cellSize;
}
} // namespace

void PointerInput::press(PointerButton button, ScreenPoint at, InputMode mode) {
    if (button != PointerButton::left) {
        return;
    }
    leftDown_ = at;
    // The line tool draws as the pointer moves: its cursor goes to the pixel at once.
    stroking_ = mode == InputMode::lineTool;
    if (stroking_) {
        actions_.push_back({PointerAction::Kind::click, at, at, 0});
        strokeAt_ = at;
    }
}

void PointerInput::move(ScreenPoint to) {
    // Repeated events on one pixel would otherwise queue strokes that go nowhere.
    if (stroking_ && to != strokeAt_) {
        actions_.push_back({PointerAction::Kind::strokeTo, to, to, 0});
        strokeAt_ = to;
    }
}

void PointerInput::release(PointerButton button, ScreenPoint at) {
    if (button == PointerButton::right) {
        actions_.push_back({PointerAction::Kind::rightClick, at, at, 0});
        return;
    }
    // A release without a press, as after clear(), does nothing.
    if (!leftDown_) {
        return;
    }
    const ScreenPoint down = *leftDown_;
    leftDown_.reset();
    if (stroking_) {
        // Must run before stroking_ is cleared, since move ignores everything outside a stroke.
        move(at);
        stroking_ = false;
        return;
    }
    actions_.push_back(sameCell(down, at)
                           ? PointerAction{PointerAction::Kind::click, down, down, 0}
                           : PointerAction{PointerAction::Kind::markArea, down, at, 0});
}

void PointerInput::wheel(int notches, bool turn) {
    if (notches != 0) {
        const auto kind = turn ? PointerAction::Kind::turn : PointerAction::Kind::wheel;
        actions_.push_back({kind, {}, {}, notches});
    }
}

void PointerInput::choosePaletteEntry(int entry) {
    actions_.push_back({PointerAction::Kind::paletteEntry, {}, {}, entry});
}

std::optional<KeyPress> PointerInput::nextKey(const EditorState& state, InputMode mode) {
    // An action may map to no keys at all, so the loop goes on to the next one.
    while (keys_.empty() && !actions_.empty()) {
        const std::vector<KeyPress> keys = keysForPointer(state, mode, actions_.front());
        actions_.pop_front();
        keys_.assign(keys.begin(), keys.end());
    }
    if (keys_.empty()) {
        return std::nullopt;
    }
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

void PointerInput::clear() {
    actions_.clear();
    keys_.clear();
    leftDown_.reset();
    stroking_ = false;
}

} // namespace varnok::app

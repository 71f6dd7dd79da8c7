#include "bitmap/bitmap_pointer.hpp"

#include <cstdlib>

#include "bitmap/shape_common.hpp"

namespace varnok {

namespace {
using Keys = std::vector<KeyPress>;
using Kind = PointerAction::Kind;

// Steps of one cell within the main state's bounds.
int cellSteps(int from, int to, int low, int high) {
    int steps = 0;
    for (int at = from; at < to - cellSize / 2 && at < high; at += boxCellStep) {
        ++steps;
    }
    for (int at = from; at > to + cellSize / 2 && at > low; at -= boxCellStep) {
        --steps;
    }
    return steps;
}

// The arrow-block key that gives the keypad digit of a direction with right Shift held.
PcKey strokeKey(int dx, int dy) {
    if (dx == 0) {
        return dy > 0 ? PcKey::down : PcKey::up;
    }
    if (dy == 0) {
        return dx > 0 ? PcKey::right : PcKey::left;
    }
    if (dx > 0) {
        return dy > 0 ? PcKey::pageDown : PcKey::pageUp;
    }
    return dy > 0 ? PcKey::end : PcKey::home;
}

const KeypadMove* keypadMoveOf(int dx, int dy) {
    for (const KeypadMove& move : keypadMoves) {
        if (move.dx == dx && move.dy == dy) {
            return &move;
        }
    }
    return nullptr;
}

int sign(int n) {
    return (n > 0) - (n < 0);
}

// Right Shift and a direction for every pixel of a straight path from the box to the target,
// as far as the line tool lets the box go.
Keys strokeKeys(ScreenPoint from, ScreenPoint to) {
    Keys keys;
    HeldModifiers rightShift;
    rightShift.rightShift = true;
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = sign(to.x - from.x);
    const int sy = sign(to.y - from.y);
    int error = dx - dy;
    ScreenPoint at = from;
    while (at != to) {
        const int twice = 2 * error;
        const int stepX = twice > -dy ? sx : 0;
        const int stepY = twice < dx ? sy : 0;
        const KeypadMove* move = keypadMoveOf(stepX, stepY);
        if (move == nullptr || !keypadMoveAllowed(at.x, at.y, *move)) {
            break;
        }
        error -= stepX != 0 ? dy : 0;
        error += stepY != 0 ? dx : 0;
        at = {at.x + stepX, at.y + stepY};
        keys.push_back({strokeKey(stepX, stepY), rightShift});
    }
    return keys;
}
} // namespace

Keys boxPointerKeys(const EditorState& state, const PointerAction& action) {
    Keys keys;
    const ScreenPoint at = action.kind == Kind::markArea ? action.to : action.at;
    const bool move = action.kind == Kind::click || action.kind == Kind::markArea;
    if (!move || !inWindow(at)) {
        return keys;
    }
    const WindowCell target = windowCellAt(at);
    const BitmapModeState& b = state.bitmap;
    const int across =
        cellSteps(b.pixelCursorX, cellSize * target.column, boxCellMoves.left, boxCellMoves.right);
    const int down =
        cellSteps(b.pixelCursorY, cellSize * target.row, boxCellMoves.up, boxCellMoves.down);
    arrowsBetween(keys, 0, 0, across, down);
    return keys;
}

Keys toolPointerKeys(const EditorState& state, InputMode mode, const PointerAction& action) {
    const ScreenPoint box{state.bitmap.pixelCursorX, state.bitmap.pixelCursorY};
    // A drag that draws nothing moves the cursor pixel to where it ended.
    const bool markArea = action.kind == Kind::markArea;
    const ScreenPoint target = toolBoxFor(markArea ? action.to : action.at);
    Keys keys;
    if (action.kind == Kind::click || markArea) {
        arrowsBetween(keys, box.x, box.y, target.x, target.y);
    } else if (action.kind == Kind::strokeTo && mode == InputMode::lineTool) {
        keys = strokeKeys(box, target);
    }
    return keys;
}

} // namespace varnok

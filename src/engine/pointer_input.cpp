#include "engine/pointer_input.hpp"

#include <algorithm>
#include <cstdlib>

#include "bitmap/pixel_cursor.hpp"
#include "bitmap/shape_common.hpp"

namespace varnok::app {

namespace {

constexpr int cell = 8;
constexpr int paletteLeft = 312;
constexpr int paletteSpacing = 9;
// The cursor pixel of a tool is this far into its box.
constexpr int cursorPixelDx = 4;
constexpr int cursorPixelDy = 3;

using Keys = std::vector<KeyPress>;

struct Cell {
    int column = 0;
    int row = 0;
};

bool inWindow(ScreenPoint p) {
    return p.x >= cell && p.x < cell * (windowColumns + 1) && p.y >= cell &&
           p.y < cell * (windowRows + 1);
}

// The window cell under a pixel, the nearest one for a pixel outside the window.
Cell windowCellAt(ScreenPoint p) {
    return {std::clamp(p.x / cell, 1, int{windowColumns}),
            std::clamp(p.y / cell, 1, int{windowRows})};
}

void repeat(Keys& keys, int times, PcKey key, HeldModifiers held = {}) {
    for (int i = 0; i < times; ++i) {
        keys.push_back({key, held});
    }
}

// Arrows that take a position by `step` from one place to another.
void arrowsBetween(Keys& keys, int fromX, int fromY, int toX, int toY) {
    repeat(keys, std::max(0, toX - fromX), PcKey::right);
    repeat(keys, std::max(0, fromX - toX), PcKey::left);
    repeat(keys, std::max(0, toY - fromY), PcKey::down);
    repeat(keys, std::max(0, fromY - toY), PcKey::up);
}

Cell cursorOf(const EditorState& state) {
    return {state.cursorColumn, state.cursorRow};
}

void cursorTo(Keys& keys, Cell from, Cell to) {
    arrowsBetween(keys, from.column, from.row, to.column, to.row);
}

void paletteTo(Keys& keys, const EditorState& state, int entry) {
    const int row = state.paletteRow;
    repeat(keys, std::max(0, entry - row), PcKey::pageDown);
    repeat(keys, std::max(0, row - entry), PcKey::pageUp);
}

Keys editorKeys(const EditorState& state, const PointerAction& action) {
    Keys keys;
    switch (action.kind) {
    case PointerAction::Kind::click:
    case PointerAction::Kind::rightClick:
        if (const auto entry = paletteEntryAt(action.at)) {
            paletteTo(keys, state, *entry);
        } else if (inWindow(action.at)) {
            cursorTo(keys, cursorOf(state), windowCellAt(action.at));
            if (action.kind == PointerAction::Kind::rightClick) {
                keys.push_back({PcKey::enter, {}});
            }
        }
        break;
    case PointerAction::Kind::markArea: {
        if (!inWindow(action.at)) {
            break;
        }
        const Cell a = windowCellAt(action.at);
        const Cell b = windowCellAt(action.to);
        const Cell topLeft{std::min(a.column, b.column), std::min(a.row, b.row)};
        const Cell bottomRight{std::max(a.column, b.column), std::max(a.row, b.row)};
        cursorTo(keys, cursorOf(state), topLeft);
        HeldModifiers ctrl;
        ctrl.ctrl = true;
        keys.push_back({PcKey::m, ctrl});
        cursorTo(keys, topLeft, bottomRight);
        break;
    }
    case PointerAction::Kind::wheel:
        repeat(keys, std::max(0, action.amount), PcKey::pageUp);
        repeat(keys, std::max(0, -action.amount), PcKey::pageDown);
        break;
    case PointerAction::Kind::paletteEntry:
        paletteTo(keys, state, std::clamp(action.amount, 0, paletteEntries - 1));
        break;
    case PointerAction::Kind::strokeTo:
        break;
    }
    return keys;
}

// Steps of one cell within the main state's bounds.
int cellSteps(int from, int to, int low, int high) {
    int steps = 0;
    for (int at = from; at < to - cell / 2 && at < high; at += boxCellStep) {
        ++steps;
    }
    for (int at = from; at > to + cell / 2 && at > low; at -= boxCellStep) {
        --steps;
    }
    return steps;
}

Keys boxKeys(const EditorState& state, const PointerAction& action) {
    Keys keys;
    const ScreenPoint at = action.kind == PointerAction::Kind::markArea ? action.to : action.at;
    const bool move =
        action.kind == PointerAction::Kind::click || action.kind == PointerAction::Kind::markArea;
    if (!move || !inWindow(at)) {
        return keys;
    }
    const Cell target = windowCellAt(at);
    const BitmapModeState& b = state.bitmap;
    const int across =
        cellSteps(b.pixelCursorX, cell * target.column, boxCellMoves.left, boxCellMoves.right);
    const int down =
        cellSteps(b.pixelCursorY, cell * target.row, boxCellMoves.up, boxCellMoves.down);
    arrowsBetween(keys, 0, 0, across, down);
    return keys;
}

// The tools' box for a cursor pixel, kept within the bounds of every tool.
ScreenPoint toolBoxFor(ScreenPoint pixel) {
    return {std::clamp(pixel.x - cursorPixelDx, shapeModeBounds.left, shapeModeBounds.right),
            std::clamp(pixel.y - cursorPixelDy, shapeModeBounds.up, shapeModeBounds.down)};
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

Keys toolKeys(const EditorState& state, InputMode mode, const PointerAction& action) {
    const ScreenPoint box{state.bitmap.pixelCursorX, state.bitmap.pixelCursorY};
    // A drag that draws nothing moves the cursor pixel to where it ended.
    const bool markArea = action.kind == PointerAction::Kind::markArea;
    const ScreenPoint target = toolBoxFor(markArea ? action.to : action.at);
    Keys keys;
    if (action.kind == PointerAction::Kind::click || markArea) {
        arrowsBetween(keys, box.x, box.y, target.x, target.y);
    } else if (action.kind == PointerAction::Kind::strokeTo && mode == InputMode::lineTool) {
        keys = strokeKeys(box, target);
    }
    return keys;
}

} // namespace

std::optional<int> paletteEntryAt(ScreenPoint point) {
    if (point.x < paletteLeft || point.x >= paletteLeft + cell || point.y < 0 ||
        point.y >= paletteEntries * paletteSpacing) {
        return std::nullopt;
    }
    return point.y / paletteSpacing; // the gap below an entry counts as the entry
}

std::vector<KeyPress> keysForPointer(const EditorState& state, InputMode mode,
                                     const PointerAction& action) {
    switch (mode) {
    case InputMode::editor:
        return editorKeys(state, action);
    case InputMode::bitmap:
        return boxKeys(state, action);
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
        return toolKeys(state, mode, action);
    default:
        return {};
    }
}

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
    if (!leftDown_) {
        return;
    }
    const ScreenPoint down = *leftDown_;
    leftDown_.reset();
    if (stroking_) {
        move(at);
        stroking_ = false;
        return;
    }
    const bool sameCell = down.x / cell == at.x / cell && down.y / cell == at.y / cell;
    actions_.push_back(sameCell ? PointerAction{PointerAction::Kind::click, down, down, 0}
                                : PointerAction{PointerAction::Kind::markArea, down, at, 0});
}

void PointerInput::wheel(int notches) {
    if (notches != 0) {
        actions_.push_back({PointerAction::Kind::wheel, {}, {}, notches});
    }
}

void PointerInput::choosePaletteEntry(int entry) {
    actions_.push_back({PointerAction::Kind::paletteEntry, {}, {}, entry});
}

std::optional<KeyPress> PointerInput::nextKey(const EditorState& state, InputMode mode) {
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

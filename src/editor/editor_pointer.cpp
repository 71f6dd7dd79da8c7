// The pointer in the drawing editor as its keys, and each mode's mapping reached from one place
// (core/pointer_keys.hpp).

#include <cstdlib>

#include "bitmap/bitmap_pointer.hpp"
#include "core/pointer_keys.hpp"

namespace varnok {

namespace {
using Keys = std::vector<KeyPress>;
using Kind = PointerAction::Kind;

// Column and row count from 1, as the edit loop keeps them.
WindowCell cursorOf(const EditorState& state) {
    return {state.cursorColumn, state.cursorRow};
}

// Yields only arrow key presses; the cursor itself moves when the edit loop reads them.
void cursorTo(Keys& keys, WindowCell from, WindowCell to) {
    arrowsBetween(keys, from.column, from.row, to.column, to.row);
}

// At most one of the two counts is above zero. From row 3 to entry 7 it is four PgDn and no PgUp;
// from 7 to 3 the reverse.
void paletteTo(Keys& keys, const EditorState& state, int entry) {
    const int row = state.paletteRow;
    repeatKey(keys, std::max(0, entry - row), PcKey::pageDown);
    repeatKey(keys, std::max(0, row - entry), PcKey::pageUp);
}

void clickKeys(Keys& keys, const EditorState& state, const PointerAction& action) {
    // The palette is tried first; a point in neither place leaves the list empty.
    if (const auto entry = paletteEntryAt(action.at)) {
        paletteTo(keys, state, *entry);
    } else if (inWindow(action.at)) {
        cursorTo(keys, cursorOf(state), windowCellAt(action.at));
        // Enter goes after the arrows, so the symbol lands in the cell clicked and not where the
        // cursor was.
        if (action.kind == Kind::rightClick) {
            keys.push_back({PcKey::enter, {}});
        }
    }
}

void markAreaKeys(Keys& keys, const EditorState& state, const PointerAction& action) {
    if (!inWindow(action.at)) {
        return;
    }
    const WindowCell a = windowCellAt(action.at);
    const WindowCell b = windowCellAt(action.to);
    // A drag in any direction marks the same area: from column 10, row 8 to column 4, row 12 gives
    // corners (4, 8) and (10, 12). Ctrl-M must come between the two moves, as it marks the cell
    // the cursor is on.
    const WindowCell topLeft{std::min(a.column, b.column), std::min(a.row, b.row)};
    const WindowCell bottomRight{std::max(a.column, b.column), std::max(a.row, b.row)};
    cursorTo(keys, cursorOf(state), topLeft);
    HeldModifiers ctrl;
    ctrl.ctrl = true;
    keys.push_back({PcKey::m, ctrl});
    cursorTo(keys, topLeft, bottomRight);
}

Keys editorPointerKeys(const EditorState& state, const PointerAction& action) {
    Keys keys;
    switch (action.kind) {
    case Kind::click:
    case Kind::rightClick:
        clickKeys(keys, state, action);
        break;
    case Kind::markArea:
        markAreaKeys(keys, state, action);
        break;
    case Kind::wheel:
        repeatKey(keys, std::max(0, action.amount), PcKey::pageUp);
        repeatKey(keys, std::max(0, -action.amount), PcKey::pageDown);
        break;
    case Kind::turn: {
        HeldModifiers alt;
        alt.alt = true;
        // The turn counter only goes forward, so an amount of -1 sends one Alt-R just as 1 does.
        repeatKey(keys, std::abs(action.amount), PcKey::r, alt); // Alt-R: the next turn
        break;
    }
    case Kind::paletteEntry:
        // Held to the rows shown, since a PgDn past the last row would change the palette group.
        paletteTo(keys, state, std::clamp(action.amount, 0, paletteEntries - 1));
        break;
    case Kind::strokeTo:
        break;
    }
    return keys;
}
} // namespace

std::vector<KeyPress> keysForPointer(const EditorState& state, InputMode mode,
                                     const PointerAction& action) {
    switch (mode) {
    case InputMode::editor:
        return editorPointerKeys(state, action);
    case InputMode::bitmap:
        return boxPointerKeys(state, action);
    case InputMode::lineTool:
    case InputMode::circleTool:
    case InputMode::rectangleTool:
        return toolPointerKeys(state, mode, action);
    default:
        return {};
    }
}

} // namespace varnok

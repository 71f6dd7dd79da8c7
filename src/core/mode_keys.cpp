// The helpers the modes' tables make their panel lines with.

#include "core/mode_keys.hpp"

#include <algorithm>
#include <array>

namespace varnok {

namespace {

// The modifiers a press is tried with, fewest first.
std::array<HeldModifiers, 4> modifierOrder() {
    HeldModifiers shifted;
    shifted.leftShift = true;
    HeldModifiers ctrlHeld;
    ctrlHeld.ctrl = true;
    HeldModifiers altHeld;
    altHeld.alt = true;
    // keyForCode takes the first match, so the order decides which press is shown; combinations
    // such as Ctrl with Shift are not tried.
    return {HeldModifiers{}, shifted, ctrlHeld, altHeld};
}

struct Direction {
    KeyCode code;
    const char* name;
};
constexpr Direction arrowNames[] = {
    {key::up, "Up"}, {key::down, "Down"}, {key::left, "Left"}, {key::right, "Right"}};

// The reference points into the vector and holds only until the next line is appended, so callers
// use it at once.
ModeKeyLine& lineOf(std::vector<ModeKeyLine>& lines, const char* line) {
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const ModeKeyLine& entry) { return entry.line == line; });
    if (found != lines.end()) {
        return *found;
    }
    return lines.emplace_back(ModeKeyLine{line, {}});
}

} // namespace

Key pressedKey(PcKey key, HeldModifiers held) {
    const LockState locks;
    return {pcKeyText(key, held, locks), pcShiftState(held, locks)};
}

Key keyForCode(KeyCode code, bool ctrlHeld) {
    const std::string text = code.text();
    for (const HeldModifiers& held : modifierOrder()) {
        // With ctrlHeld set, this leaves only the Ctrl entry of the order.
        if (ctrlHeld && !held.ctrl) {
            continue;
        }
        // Keys are tried in the order of the enumeration, up to but not including numLock. As the
        // modifiers are the outer loop, a plain press wins over a shifted one even if its key
        // comes later.
        for (int k = static_cast<int>(PcKey::a); k < static_cast<int>(PcKey::numLock); ++k) {
            Key key = pressedKey(static_cast<PcKey>(k), held);
            if (key.text == text) {
                return key;
            }
        }
    }
    return {text, 0}; // no key of the keyboard: the code as it is
}

ModeKeyChoice keyChoice(const char* keys, KeyCode code, bool ctrlHeld) {
    std::string label = keys;
    for (const Direction& arrow : arrowNames) {
        // For "arrows" with the code of key::left the label becomes "Left", which no later pass
        // can match; with a code that is no arrow the label stays "arrows".
        if (label == "arrows" && arrow.code == code) {
            label = arrow.name;
        }
    }
    return {label, {keyForCode(code, ctrlHeld)}};
}

void addChoice(std::vector<ModeKeyLine>& lines, const char* line, ModeKeyChoice choice) {
    lineOf(lines, line).choices.push_back(std::move(choice));
}

void addLine(std::vector<ModeKeyLine>& lines, const char* line) {
    // The lookup appends the line with no choices if it is new; the returned reference is not
    // needed.
    lineOf(lines, line);
}

void addKeypadChoices(std::vector<ModeKeyLine>& lines, const char* line) {
    struct Pad {
        PcKey key;
        const char* label;
    };
    constexpr Pad pads[] = {{PcKey::keypad8, "RShift+8 up"},
                            {PcKey::keypad2, "RShift+2 down"},
                            {PcKey::keypad4, "RShift+4 left"},
                            {PcKey::keypad6, "RShift+6 right"}};
    HeldModifiers held;
    // The presses are built directly because keyForCode tries only the left Shift and would not
    // arrive at a right Shift press.
    held.rightShift = true;
    for (const Pad& pad : pads) {
        addChoice(lines, line, {pad.label, {pressedKey(pad.key, held)}});
    }
}

} // namespace varnok

#pragma once
// Reading a typed line at the text cursor, with its editing keys, split into values.

#include <span>
#include <string_view>
#include <vector>

#include "machine/keyboard.hpp"
#include "machine/screen.hpp"
#include "machine/values.hpp"

namespace varnok {

// Writes the prompt, "? ", reads a line and splits it into exactly kinds.size() values; a wrong
// count or a non-number asks again after "Redo from start" (and "Overflow" first when a number
// is outside the 16-bit range). Editing: typing replaces the character under the cursor (Ins
// inserts until the cursor is next moved), Backspace, Del, Left, Right, Home, End, Tab (blanks up
// to the next multiple of 8 characters), Esc (clears), Enter (ends; the cursor goes to the next
// row, or with stayOnLine stays behind the text). screen.typing is set while the line is read;
// each key is read in the mode given.
std::vector<Value> inputLine(Screen& screen, Keyboard& keyboard, std::string_view prompt,
                             std::span<const ValueKind> kinds, bool stayOnLine,
                             InputMode mode = InputMode::dialogue);

// The longest line that can be typed.
inline constexpr std::size_t maxInputLength = 255;

enum class InputOutcome { values, redoFromStart, overflow };
struct InputValues {
    InputOutcome outcome = InputOutcome::values;
    std::vector<Value> values; // only with InputOutcome::values
};

// Splits a typed line at commas into one value per kind. A text may be quoted (and then hold
// commas); unquoted values lose leading blanks and tabs and trailing blanks. Integers are
// decimal numbers rounded half to even; an empty value is 0 or empty text.
InputValues splitInputValues(std::string_view line, std::span<const ValueKind> kinds);

} // namespace varnok

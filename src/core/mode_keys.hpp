#pragma once
// The keys of each mode as the panel lists them, made from the mode's own table of commands by
// the room that owns the mode: declared here so that the engine names it without including the
// operation rooms (editor/mode_keys.cpp defines it).

#include <string>
#include <vector>

#include "machine/input_mode.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok {

// One choice of a line: what it is called and the keys a click on it sends, each as the PC
// keyboard model types it (its text and the shift byte a user's press gives).
struct ModeKeyChoice {
    std::string label;
    std::vector<Key> keys;
    friend bool operator==(const ModeKeyChoice&, const ModeKeyChoice&) = default;
};

// A line of the mode's keys with its choices: one for each key of the rows it lists (Alt-1 to
// Alt-8 one each); none for a row a click cannot stand for (a character types itself).
struct ModeKeyLine {
    std::string line;
    std::vector<ModeKeyChoice> choices;
    friend bool operator==(const ModeKeyLine&, const ModeKeyLine&) = default;
};

// A few short lines (at most 27 characters) of every key that works in the mode. They never
// change: the panel asks for them whenever it is made, so they are made once.
const std::vector<ModeKeyLine>& modeKeyLines(InputMode mode);

// For the modes' tables (core/mode_keys.cpp). The key a press gives, with no lock set.
Key pressedKey(PcKey key, HeldModifiers held = {});
// The key a user presses for a code, with the fewest modifiers that give it (Ctrl among them
// where the row takes the code only with Ctrl held: Ctrl-M, not Enter).
Key keyForCode(KeyCode code, bool ctrlHeld = false);
// A row's choice: the code's key, named as the row names it ("arrows" each by its direction).
ModeKeyChoice keyChoice(const char* keys, KeyCode code, bool ctrlHeld = false);
// Adds the choice to the line (appended the first time the line comes).
void addChoice(std::vector<ModeKeyLine>& lines, const char* line, ModeKeyChoice choice);
// Adds a line that only tells, unless it is there.
void addLine(std::vector<ModeKeyLine>& lines, const char* line);
// The choices of a right Shift row: the keypad's four directions.
void addKeypadChoices(std::vector<ModeKeyLine>& lines, const char* line);

} // namespace varnok

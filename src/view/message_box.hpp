#pragma once
// The message box over window rows 21 to 23, columns 8 to 30: its questions and the failure
// messages.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/context.hpp"

namespace varnok {

// The box's middle row, where questions and their answers stand.
inline constexpr int boxPromptRow = 22;

// One question of a dialogue in the message box, as data: a new question is a new entry, for
// example
//   constexpr Question eraseQuestion{.prompt = "erase character(y/n) ", .promptColumn = 9,
//                                    .answerColumn = 29, .answers = "YyNn"};
// The rules not named keep the usual dialogue: Esc ends the question, Backspace blanks the
// answer, Enter ends it once an answer shows.
struct Question {
    std::string_view prompt{};
    int promptColumn = 10; // window columns, on boxPromptRow
    int answerColumn = 0;
    // The keys that answer, each one replacing the answer shown; any other key is ignored.
    // Empty: the answer is typed text instead, every key but Enter and Esc added to it (an
    // extended key adds NUL and its scan code) up to textLength keys, and shown after every key.
    std::string_view answers{};
    std::size_t textLength = 1;
    bool escapeEnds = true;       // false: Esc is ignored
    bool backspaceClears = true;  // Backspace blanks the answer (textLength blanks drawn there)
    bool enterNeedsAnswer = true; // false: Enter ends the question with no answer as well
    // If given, sees the answer after every key but an Esc that ends the question, Enter
    // included (a dialogue whose state follows the answer as it is typed).
    void (*afterKey)(EditorState& state, std::string_view answer) = nullptr;
    // The mode its key waits name, so that the panel says what the question takes.
    InputMode mode = InputMode::dialogue;
};

// Asks in the box drawn before: draws the prompt and, right after it, the answer passed in;
// then reads keys (waitKey) until Enter or Esc ends the question by its rules. `answer` is
// edited in place and holds the answer when the question ends: one of `answers` or empty, or
// the typed text. Returns true for Enter, false for Esc. Everything goes through glyphText,
// which holds the text drawn last (the prompt, then each answer drawn).
bool ask(Context& ctx, const Question& question, std::string& answer);

// glyphText = text, cut at the screen's last column (a long drawing-set name), drawn there.
void drawTextLine(Context& ctx, int column, int row, std::string_view text);

std::string_view failureMessage(int errorNumber);
void drawMessageBox(Context& ctx);
// Shows the message for lastErrorNumber, lets it stand, then restores the message area.
void showErrorMessage(Context& ctx);
void restoreMessageArea(Context& ctx);
// Writes the detail of the failure being handled to standard error and the window's title.
void reportFailureDetail(Context& ctx);

} // namespace varnok

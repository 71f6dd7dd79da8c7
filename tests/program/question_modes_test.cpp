// Every question reads its keys in a mode of its own, and the choices the panel lists for it
// answer it as the keys they stand for: each case clicks its choices into the real dialogue
// and looks at what the answer did and which question (or mode) read the next key.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "bitmap/glyph_erase.hpp"
#include "core/continuations.hpp"
#include "core/mode_keys.hpp"
#include "editor/pad_transfer.hpp"
#include "print/print_drawing.hpp"
#include "startup/startup.hpp"
#include "storage/drawing_files.hpp"
#include "storage/drawing_sets.hpp"
#include "storage/exit_program.hpp"
#include "support/test_context.hpp"

namespace varnok {
namespace {

struct Click {
    InputMode mode;
    const char* label;
};

std::vector<Key> choiceKeys(const Click& click) {
    for (const ModeKeyLine& line : modeKeyLines(click.mode)) {
        for (const ModeKeyChoice& choice : line.choices) {
            if (choice.label == click.label) {
                return choice.keys;
            }
        }
    }
    ADD_FAILURE() << "no choice " << click.label << " in mode " << static_cast<int>(click.mode);
    return {};
}

struct Case {
    const char* name;
    Step step;
    std::vector<Click> clicks;
    InputMode firstMode;
    InputMode nextMode; // of the poll after the answers: the next question, or where it went
    std::function<void(const EditorState&)> check;
};

TEST(QuestionModes, EachQuestionHasItsModeAndItsChoicesAnswerIt) {
    using M = InputMode;
    const auto none = [](const EditorState&) {};
    const Case cases[] = {
        {"drive B",
         configurationDialogue,
         {{M::driveQuestion, "B"}},
         M::driveQuestion,
         M::printerQuestion,
         [](const EditorState& s) { EXPECT_EQ(s.driveLetter, "B"); }},
        {"drive kept, no codes, large",
         configurationDialogue,
         {{M::driveQuestion, "Enter"}, {M::printerQuestion, "N"}, {M::sizeQuestion, "L"}},
         M::driveQuestion,
         M::setQuestion,
         [](const EditorState& s) {
             EXPECT_EQ(s.driveLetter, "A");
             EXPECT_EQ(s.drawingColumns, 130);
         }},
        {"small",
         configurationDialogue,
         {{M::driveQuestion, "Enter"}, {M::printerQuestion, "N"}, {M::sizeQuestion, "S"}},
         M::driveQuestion,
         M::setQuestion,
         [](const EditorState& s) { EXPECT_EQ(s.drawingColumns, 98); }},
        {"printer codes asked",
         configurationDialogue,
         {{M::driveQuestion, "Enter"}, {M::printerQuestion, "Y"}},
         M::driveQuestion,
         M::printerCodes,
         none},
        {"F3 Esc", loadDrawing, {{M::loadName, "Esc"}}, M::loadName, M::editor, none},
        {"F9 Esc", saveDrawing, {{M::saveName, "Esc"}}, M::saveName, M::editor, none},
        {"F2 continue", showDirectory, {{M::setMenu, "C"}}, M::setMenu, M::editor, none},
        {"F2 enter names", showDirectory, {{M::setMenu, "E"}}, M::setMenu, M::fourNames, none},
        {"F10 no", exitProgram, {{M::exitQuestion, "N"}}, M::exitQuestion, M::editor, none},
        {"F10 yes",
         exitProgram,
         {{M::exitQuestion, "Y"}},
         M::exitQuestion,
         M::saveGlyphsQuestion,
         none},
        {"F8 corrected, 3 strikes",
         printDrawing,
         {{M::printMode, "C"}, {M::printStrikes, "3"}},
         M::printMode,
         M::printOutput,
         [](const EditorState& s) { EXPECT_EQ(s.print.strikeCount, 3); }},
        {"F8 Esc", printDrawing, {{M::printMode, "Esc"}}, M::printMode, M::editor, none},
        {"Ctrl-E no",
         eraseGlyphDefinition,
         {{M::eraseQuestion, "N"}},
         M::eraseQuestion,
         M::editor,
         none},
        {"Ctrl-X to 4",
         transferPads,
         {{M::padTarget, "4"}},
         M::padTarget,
         M::editor,
         [](const EditorState& s) { EXPECT_EQ(s.padTargetDrawing, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestContext t;
        // F2 lists the drive's drawings, and without one it fails before it asks.
        std::ofstream(t.drive.path() / "VNK-ART.A") << "not read";
        for (const Click& click : c.clicks) {
            for (const Key& key : choiceKeys(click)) {
                t.keyboard.press(key.text, key.shiftState);
            }
        }
        EXPECT_EQ(t.run(c.step), 0) << t.ctx.state.failureTrap.detail;
        const std::vector<InputMode>& modes = t.keyboard.pollModes;
        if (modes.empty()) {
            ADD_FAILURE() << "no key read";
            continue;
        }
        EXPECT_EQ(static_cast<int>(modes.front()), static_cast<int>(c.firstMode));
        EXPECT_EQ(static_cast<int>(modes.back()), static_cast<int>(c.nextMode));
        c.check(t.ctx.state);
    }
}

// F3's name is edited as typed: a click on Backspace empties it, Esc keeps what stands.
TEST(QuestionModes, TheNameFieldsBackspaceChoiceEmptiesTheName) {
    test::TestContext t;
    t.keyboard.type("XY");
    for (const Key& key : choiceKeys({InputMode::loadName, "Backspace"})) {
        t.keyboard.press(key.text, key.shiftState);
    }
    t.keyboard.type("Q");
    t.keyboard.press(key::escape.text());
    t.run(loadDrawing);
    EXPECT_EQ(t.ctx.state.drawingNames[0], "Q");
}

// Every question of the program reads its keys in its own mode: no two share one, and none is
// the plain dialogue's.
TEST(QuestionModes, EveryQuestionModeIsNamedAndHasChoices) {
    for (int m = 0; m < inputModeCount; ++m) {
        const auto mode = static_cast<InputMode>(m);
        if (!isQuestion(mode)) {
            continue;
        }
        const std::vector<ModeKeyLine>& lines = modeKeyLines(mode);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const ModeKeyLine& line) {
            return !line.choices.empty();
        })) << m;
    }
}

} // namespace
} // namespace varnok

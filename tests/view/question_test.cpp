// The message box's question: its rules as data, tried on key sequences.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_context.hpp"
#include "view/message_box.hpp"

namespace varnok::test {
namespace {

const std::string enter = key::enter.text();
const std::string esc = key::escape.text();
const std::string backspace = key::backspace.text();
const std::string up = key::up.text();

// The brackets make an empty answer visible as [] and keep successive calls apart.
void recordAnswer(EditorState& state, std::string_view answer) {
    state.menuText += "[" + std::string(answer) + "]";
}

// The fields left out keep their defaults: as the cases show, Enter needs an answer, Esc ends the
// question and Backspace clears the answer.
constexpr Question yesNo{.prompt = "ask (y/n) ", .answerColumn = 20, .answers = "YyNn"};
constexpr Question strictYesNo{.prompt = "ask (y/n) ",
                               .answerColumn = 20,
                               .answers = "YyNn",
                               .escapeEnds = false,
                               .backspaceClears = false};
constexpr Question digit{.prompt = "dwg#- ",
                         .answerColumn = 15,
                         .answers = "123",
                         .enterNeedsAnswer = false,
                         .afterKey = recordAnswer};
// Without a list of answers the question takes free text, here up to three characters.
constexpr Question typed{.prompt = "name-", .answerColumn = 15, .textLength = 3};

// The field entered is what ask returns, true after Enter and false after Esc. keysLeft counts the
// keys behind the one that ended the question, which must stay unread.
struct Case {
    const char* what;
    const Question* question;
    std::string startAnswer;
    std::vector<std::string> keys;
    bool entered;
    std::string answer;
    std::size_t keysLeft;
    std::string afterKeys; // what afterKey saw, in menuText
};

// In the digit case "2", Up, "4" and Backspace log [2][2][2][]: Up and "4" are not answers and
// change nothing, yet afterKey still runs, while Esc ends without it. In typed text an extended
// key counts as two characters, NUL and scan code, so "a" and Up fill all three places and "b" is
// refused.
TEST(Question, RulesAsData) {
    const Case cases[] = {
        {"the last answer counts", &yesNo, "", {"y", "x", "n", enter, "z"}, true, "n", 1, ""},
        {"Enter waits for an answer", &yesNo, "", {enter, "Y", enter}, true, "Y", 0, ""},
        {"Backspace blanks the answer",
         &yesNo,
         "",
         {"y", backspace, enter, "n", enter},
         true,
         "n",
         0,
         ""},
        {"Esc ends with the answer shown", &yesNo, "", {"y", esc, enter}, false, "y", 1, ""},
        {"Esc and Backspace ignored",
         &strictYesNo,
         "",
         {esc, "y", backspace, esc, enter},
         true,
         "y",
         0,
         ""},
        {"Enter without an answer", &digit, "", {"x", enter}, true, "", 0, "[][]"},
        {"afterKey sees every key but Esc",
         &digit,
         "",
         {"2", up, "4", backspace, esc},
         false,
         "",
         0,
         "[2][2][2][]"},
        {"typed text up to its length",
         &typed,
         "",
         {"a", up, "b", enter, "z"},
         true,
         std::string("a\0H", 3),
         1,
         ""},
        {"typed text starts from the answer given",
         &typed,
         "ab",
         {"c", "d", esc},
         false,
         "abc",
         0,
         ""},
        {"Backspace empties typed text", &typed, "abc", {backspace, "x", enter}, true, "x", 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh context for each case keeps leftover keys and the log in menuText from reaching
        // the next one.
        TestContext tc;
        for (const std::string& key : c.keys) {
            tc.keyboard.press(key);
        }
        std::string answer = c.startAnswer;
        EXPECT_EQ(ask(tc.ctx, *c.question, answer), c.entered) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
        int left = 0;
        // Reads only while keys remain, since a read from an empty keyboard would not count as a
        // leftover.
        for (; !tc.keyboard.empty(); ++left) {
            tc.keyboard.readKey(Poll::waitKey);
        }
        EXPECT_EQ(left, static_cast<int>(c.keysLeft)) << c.what;
        EXPECT_EQ(tc.ctx.state.menuText, c.afterKeys) << c.what;
    }
}

// What is drawn goes through glyphText: the prompt with the answer given, then each answer.
TEST(Question, DrawsThePromptThenTheAnswerWhereItStands) {
    // Esc draws nothing more, so glyphText still holds what Backspace drew.
    TestContext tc;
    tc.keyboard.press("y");
    tc.keyboard.press(backspace);
    tc.keyboard.press(esc);
    std::string answer;
    ask(tc.ctx, yesNo, answer);
    EXPECT_EQ(tc.ctx.state.glyphText, " ") << "Backspace leaves one blank drawn";

    TestContext named;
    named.keyboard.press(backspace);
    std::string name = "abc";
    // The only key is Backspace, so the keys run out inside ask and the exit is caught here; the
    // context lives outside the try and can still be looked at.
    try {
        ask(named.ctx, typed, name);
    } catch (const ProgramExit&) {
    }
    EXPECT_EQ(named.ctx.state.glyphText, "   ") << "as many blanks as the text may hold";
}

} // namespace
} // namespace varnok::test

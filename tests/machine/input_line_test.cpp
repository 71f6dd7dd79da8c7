/*
 * Tests reading a typed line from the keyboard: readEditedLine handles the editing keys and shows
 * the text, and inputLine adds the prompt with "? ", splits the line into values of the wanted
 * kinds and asks again when they don't fit. A fake keyboard is loaded with keys before each call,
 * since the call returns only after an accepted Enter or when the run ends. The checks then look
 * at the values, the characters left on the screen and the cursor, whose rows and columns count
 * from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/input_line.hpp"
#include "machine/line_editor.hpp"
#include "screen_test_helpers.hpp"
#include "support/fake_keyboard.hpp"

namespace varnok {
namespace {

using test::graphicsScreen;
using test::rowShows;

constexpr ValueKind I = ValueKind::integer;
constexpr ValueKind T = ValueKind::text;

// Records whether the screen said it was typing at every poll.
class WatchingKeyboard : public test::FakeKeyboard {
  public:
    explicit WatchingKeyboard(const Screen& screen) : screen_(screen) {}
    // Records before handing on to the fake keyboard, so a poll is noted even if answering it
    // throws.
    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        typingSeen.push_back(screen_.typing);
        pollKinds.push_back(kind);
        return FakeKeyboard::readKey(kind);
    }
    std::vector<bool> typingSeen;
    std::vector<Poll> pollKinds;

  private:
    // A reference, not a copy, so that the flag is seen as it changes during the read. The screen
    // must outlive the keyboard.
    const Screen& screen_;
};

struct Cursor {
    int row;
    int column;
    bool operator==(const Cursor&) const = default;
};
Cursor cursorOf(const Screen& screen) {
    return {screen.textRow, screen.textColumn};
}

// The cursor keys as strings, so they can stand in one key list beside ordinary characters; each
// string is given to press() as one key.
std::string left() {
    return extended(scan::left).text();
}
std::string right() {
    return extended(scan::right).text();
}
std::string home() {
    return extended(scan::home).text();
}
std::string end() {
    return extended(scan::end).text();
}
std::string ins() {
    return extended(scan::ins).text();
}
std::string del() {
    return extended(scan::del).text();
}

std::vector<Value> ints(std::initializer_list<int> values) {
    std::vector<Value> result;
    for (int v : values) {
        result.push_back(Value::ofInteger(static_cast<Int>(v)));
    }
    return result;
}

TEST(InputLine, TooFewValuesAskAgainAfterRedoFromStart) {
    Screen screen = graphicsScreen();
    WatchingKeyboard keyboard(screen);
    // The first line has one value for two variables, so it is thrown away whole and the second
    // line must supply both.
    keyboard.type("27\r27,51\r");
    moveTextCursor(screen, 4, 1);
    const ValueKind kinds[] = {I, I};
    EXPECT_EQ(inputLine(screen, keyboard, "CODE-", kinds, false), ints({27, 51}));
    EXPECT_TRUE(keyboard.empty());
    EXPECT_TRUE(rowShows(screen, 4, 1, "CODE-? 27"));
    EXPECT_TRUE(rowShows(screen, 5, 1, "Redo from start"));
    EXPECT_TRUE(rowShows(screen, 6, 1, "CODE-? 27,51"));
    EXPECT_EQ(cursorOf(screen), (Cursor{7, 1}));
}

TEST(InputLine, OverflowIsShownBeforeRedoFromStart) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    // 40000 is beyond the largest integer, 32767. The retry's -3.5 lies halfway between -3 and -4
    // and goes to the even one.
    keyboard.type("40000\r-3.5\r");
    const ValueKind kinds[] = {I};
    EXPECT_EQ(inputLine(screen, keyboard, "N", kinds, false), ints({-4}));
    EXPECT_TRUE(rowShows(screen, 2, 1, "Overflow"));
    EXPECT_TRUE(rowShows(screen, 3, 1, "Redo from start"));
    EXPECT_TRUE(rowShows(screen, 4, 1, "N? -3.5"));
    EXPECT_EQ(cursorOf(screen), (Cursor{5, 1}));
}

TEST(InputLine, HalvesRoundToEven) {
    // The empty line is accepted as 0 for a single integer; it doesn't ask again.
    const std::pair<std::string, int> cases[] = {{"2.5", 2}, {"3.5", 4}, {"", 0}};
    for (const auto& [typed, value] : cases) {
        Screen screen = graphicsScreen();
        test::FakeKeyboard keyboard;
        keyboard.type(typed + "\r");
        const ValueKind kinds[] = {I};
        EXPECT_EQ(inputLine(screen, keyboard, "", kinds, false), ints({value})) << typed;
    }
}

TEST(InputLine, EditingKeysChangeTheLine) {
    struct Case {
        std::vector<std::string> keys;
        std::string line;
    };
    // Typing overwrites until Ins switches to inserting; a second Ins or a cursor key switches
    // back. In the third case X goes in before a, Right steps over a, and Y replaces b, giving
    // XaYc. Tab puts in spaces up to the next multiple of eight, six after "ab" and eight after
    // "abcdefgh", and pushes along any text behind the cursor. Keys without an editing meaning,
    // such as F1, leave the line as it is.
    const Case cases[] = {
        {{"a", "b", "c", left(), left(), "X"}, "aXc"},
        {{"a", "b", "c", home(), ins(), "X", "Y"}, "XYabc"},
        {{"a", "b", "c", home(), ins(), "X", right(), "Y"}, "XaYc"},
        {{"a", "b", "c", left(), ins(), ins(), "Z"}, "abZ"},
        {{"a", "b", "c", "\b"}, "ab"},
        {{"a", "b", "c", left(), "\b"}, "ac"},
        {{"a", "b", "c", home(), "\b"}, "abc"},
        {{"a", "b", "c", home(), del()}, "bc"},
        {{"a", "b", "c", del()}, "abc"},
        {{"a", "b", "c", home(), end(), "d"}, "abcd"},
        {{left(), "a", right(), "b"}, "ab"},
        {{"a", "b", "c", "\x1b", "d"}, "d"},
        {{"a", "b", "\t", "c"}, "ab      c"},
        {{"a", "b", "c", "d", "e", "f", "g", "h", "\t", "x"}, "abcdefgh        x"},
        {{"a", "b", "c", home(), "\t"}, "        abc"},
        {{"a", extended(scan::f1).text(), "\x02", extended(scan::up).text(), "b"}, "ab"},
        {{"\x84", "!", "~"}, "\x84!~"},
    };
    for (const Case& c : cases) {
        Screen screen = graphicsScreen();
        test::FakeKeyboard keyboard;
        for (const std::string& key : c.keys) {
            keyboard.press(key);
        }
        keyboard.press("\r");
        EXPECT_EQ(readEditedLine(screen, keyboard, AfterEnter::nextRow), c.line);
        EXPECT_TRUE(rowShows(screen, 1, 1, c.line)) << c.line;
    }
}

TEST(InputLine, ShorterLineLeavesNoCharactersBehind) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    keyboard.type("abcdef");
    keyboard.press("\x1b");
    keyboard.type("xy\r");
    const ValueKind kinds[] = {T};
    EXPECT_EQ(inputLine(screen, keyboard, "", kinds, false)[0].text, "xy");
    // The old text reached column 8 and the new one ends at column 4, so the blanks checked here
    // include the cells Escape had to clear.
    EXPECT_TRUE(rowShows(screen, 1, 1, "? xy      "));
}

TEST(InputLine, StayOnLineKeepsTheCursorBehindTheText) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    keyboard.type("C\r");
    moveTextCursor(screen, 23, 1);
    const ValueKind kinds[] = {T};
    EXPECT_EQ(inputLine(screen, keyboard, "", kinds, true)[0].text, "C");
    // "? C" fills columns 1 to 3. In the second round "? abc" ends at column 5, so the cursor
    // belongs at 6, although Home had moved it back to 3.
    EXPECT_EQ(cursorOf(screen), (Cursor{23, 4}));
    keyboard.type("abc");
    keyboard.press(home());
    keyboard.press("\r");
    moveTextCursor(screen, 10, 1);
    EXPECT_EQ(inputLine(screen, keyboard, "", kinds, true)[0].text, "abc");
    EXPECT_EQ(cursorOf(screen), (Cursor{10, 6})) << "behind the text, not where the cursor was";
}

TEST(InputLine, TypingIsFlaggedWhileTheLineIsRead) {
    Screen screen = graphicsScreen();
    WatchingKeyboard keyboard(screen);
    keyboard.idle(2);
    keyboard.type("ab\r");
    const ValueKind kinds[] = {T};
    EXPECT_EQ(inputLine(screen, keyboard, "", kinds, false)[0].text, "ab");
    // Two idle polls and the three keys a, b and Enter make five.
    EXPECT_EQ(keyboard.typingSeen, std::vector<bool>(5, true)) << "idle polls are waited out";
    EXPECT_EQ(keyboard.pollKinds, std::vector<Poll>(5, Poll::waitKey));
    EXPECT_FALSE(screen.typing);
}

TEST(InputLine, TypingFlagIsDroppedWhenTheRunEnds) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    // There is no Enter, so the keyboard runs out of keys and ProgramExit passes through
    // inputLine. The flag must be cleared on that way out as well.
    keyboard.type("ab");
    const ValueKind kinds[] = {T};
    EXPECT_THROW(inputLine(screen, keyboard, "", kinds, false), ProgramExit);
    EXPECT_FALSE(screen.typing);
}

TEST(InputLine, PromptFillingTheRowStartsTheTextOnTheNext) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    keyboard.type("12,34\r");
    moveTextCursor(screen, 4, 1);
    const ValueKind kinds[] = {I, I};
    // 38 characters and the "? " fill the 40 columns exactly, so the typed text starts at column 1
    // of row 5.
    std::string prompt = "Enter Fast Mode Line Feed Code-       ";
    ASSERT_EQ(prompt.size(), 38u);
    EXPECT_EQ(inputLine(screen, keyboard, prompt, kinds, false), ints({12, 34}));
    EXPECT_TRUE(rowShows(screen, 4, 1, prompt + "? "));
    EXPECT_TRUE(rowShows(screen, 5, 1, "12,34"));
    EXPECT_EQ(cursorOf(screen), (Cursor{6, 1}));
}

TEST(InputLine, LongLineOnTheLastRowScrollsTheScreenUp) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    // The pixel marks how far the picture scrolls: two text rows of 8 pixels take it from y = 195
    // to 179.
    setPixel(screen, 0, 195, 1); // in row 25, beside the prompt's cells
    std::string long45(45, 'k');
    keyboard.type(long45 + "\r");
    moveTextCursor(screen, 25, 9);
    const ValueKind kinds[] = {T};
    EXPECT_EQ(inputLine(screen, keyboard, "NAMES", kinds, false)[0].text, long45);
    // The line spans two rows and Enter moved on to a third, so the prompt's row moved up twice.
    EXPECT_EQ(getPixel(screen, 0, 179), 1);
    // The prompt and "? " take columns 9 to 15, which leaves 25 cells up to column 40; the other
    // 20 of the 45 characters wrap to the next row.
    EXPECT_TRUE(rowShows(screen, 23, 9, "NAMES? " + std::string(25, 'k')));
    EXPECT_TRUE(rowShows(screen, 24, 1, std::string(20, 'k')));
    EXPECT_EQ(cursorOf(screen), (Cursor{25, 1}));
}

TEST(InputLine, LineStopsGrowingAtItsLongest) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    keyboard.type(std::string(300, 'm'));
    // A full line takes no spaces from Tab either, but Enter must still end it.
    keyboard.press("\t");
    keyboard.press("\r");
    const ValueKind kinds[] = {T};
    EXPECT_EQ(inputLine(screen, keyboard, "", kinds, false)[0].text,
              std::string(maxInputLength, 'm'));
}

TEST(InputLine, NamesAreReadFourAtATime) {
    Screen screen = graphicsScreen();
    test::FakeKeyboard keyboard;
    // Two names for four variables ask again. In the second line the spaces around two are
    // dropped, the quotes keep the comma inside th,ree, and 4 stays text because its kind is text.
    keyboard.type("one,two\rone, two ,\"th,ree\",4\r");
    moveTextCursor(screen, 24, 9);
    const ValueKind kinds[] = {T, T, T, T};
    auto names = inputLine(screen, keyboard, "ENTER 4 NAMES", kinds, false);
    std::vector<Value> expected{Value::ofText("one"), Value::ofText("two"), Value::ofText("th,ree"),
                                Value::ofText("4")};
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace varnok

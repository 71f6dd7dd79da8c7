#include "engine/key_script.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "services/png_image.hpp"
#include "support/key_text.hpp"
#include "support/pipe_writer.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

using test::ch;
using test::nul;

struct Read {
    std::string key;
    std::uint8_t shifts;
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
    *out << "{";
    for (unsigned char c : read.key) {
        *out << int{c} << " ";
    }
    *out << "shift " << int{read.shifts} << "}";
}

// Every poll of a script until it ends, with the shift byte read after each.
std::vector<Read> play(const std::string& script) {
    ScriptKeyboard keyboard(parseKeyScript(script));
    std::vector<Read> reads;
    try {
        for (int i = 0; i < 1000; ++i) {
            Key key = keyboard.readKey(Poll::blink);
            reads.push_back({key.text, key.shiftState});
        }
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.exitCode, 0);
        return reads;
    }
    ADD_FAILURE() << "the script never ended";
    return reads;
}

std::vector<std::string> keysOf(const std::string& script) {
    std::vector<std::string> keys;
    for (const Read& read : play(script)) {
        keys.push_back(read.key);
    }
    return keys;
}

TEST(KeyScript, TokensGiveTheirKeys) {
    struct Case {
        const char* script;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases{
        {"a Y 7 - + \\", {"a", "Y", "7", "-", "+", "\\"}},
        {"\"Hi there\"", {"H", "i", " ", "t", "h", "e", "r", "e"}},
        {R"("say \"x\" \\")", {"s", "a", "y", " ", "\"", "x", "\"", " ", "\\"}},
        {R"("#not a comment")",
         {"#", "n", "o", "t", " ", "a", " ", "c", "o", "m", "m", "e", "n", "t"}},
        {"\"\"", {}},
        {"Enter Esc Tab Backspace Space", {ch(13), ch(27), ch(9), ch(8), ch(32)}},
        {"Up Down Left Right Home End PgUp PgDn Ins Del",
         {nul(72), nul(80), nul(75), nul(77), nul(71), nul(79), nul(73), nul(81), nul(82),
          nul(83)}},
        {"F1 F2 F9 F10 F11 F12", {nul(59), nul(60), nul(67), nul(68), nul(133), nul(134)}},
        {"Num1 Num2 Num3 Num4 Num6 Num7 Num8 Num9 Num0",
         {nul(79), nul(80), nul(81), nul(75), nul(77), nul(71), nul(72), nul(73), nul(82)}},
        {"Ctrl+B Ctrl+M Ctrl+m Alt+W Alt+3 Alt+x LShift+a RShift+Num2 Ctrl+LShift+M",
         {ch(2), ch(13), ch(13), nul(17), nul(122), nul(45), "A", "2", ch(13)}},
        {"ctrl+b enter f1 alt+w", {ch(2), ch(13), nul(59), nul(17)}},
        {"Alt+Backspace Ctrl+Y", {nul(14), ch(25)}},
        {"Alt++ LShift+1 Ctrl++", {nul(131), "!"}}, // Ctrl with + (Shift and =) gives nothing
        {"a # a comment with \"quotes\" and Foo\nb#c\n", {"a", "b"}},
        {"a\vb\fc\td\r\ne", {"a", "b", "c", "d", "e"}}, // every kind of white space
        // Names in any case, the longest and those alike in their first eight characters.
        {"BACKSPACE bAcKsPaCe NUMENTER numEnter Num. NUM3 f12 F1 pgup PGDN",
         {ch(8), ch(8), ch(13), ch(13), nul(83), nul(81), nul(134), nul(59), nul(73), nul(81)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysOf(c.script), c.keys) << c.script;
    }
}

TEST(KeyScript, ModifiersShowInTheShiftByteForTheirKeyOnly) {
    EXPECT_EQ(
        play("RShift+Up a Ctrl+LShift+M Alt+W idle 1 \"A\""),
        (std::vector<Read>{{"8", 1}, {"a", 0}, {ch(13), 4 | 2}, {nul(17), 8}, {"", 0}, {"A", 0}}));
}

TEST(KeyScript, LocksToggleAndStayInTheShiftByte) {
    EXPECT_EQ(play("NumLock Num8 RShift+Num8 NumLock Num8 CapsLock a A LShift+a CapsLock a"),
              (std::vector<Read>{{"8", 32},
                                 {nul(72), 32 | 1},
                                 {nul(72), 0},
                                 {"A", 64},
                                 {"a", 64},
                                 {"a", 64 | 2},
                                 {"a", 0}}));
}

TEST(KeyScript, InsTogglesTheInsertBit) {
    auto reads = play("Ins a Ins a");
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[1].shifts, 128);
    EXPECT_EQ(reads[3].shifts, 0);
}

TEST(KeyScript, IdlePollsFindNoKey) {
    EXPECT_EQ(keysOf("idle 3 a idle 0 b"), (std::vector<std::string>{"", "", "", "a", "b"}));
    EXPECT_EQ(keysOf("a idle 2"), (std::vector<std::string>{"a", "", ""}));
}

// The keys a script gives to a run of polls of the given kinds ("-" for a poll that ends the
// run); the polls after the end are not made.
std::vector<std::string> keysAtPolls(const std::string& script, const std::vector<Poll>& polls) {
    ScriptKeyboard keyboard(parseKeyScript(script));
    std::vector<std::string> keys;
    try {
        for (Poll poll : polls) {
            keys.push_back(keyboard.readKey(poll).text);
        }
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.exitCode, 0);
        keys.push_back("-");
    }
    return keys;
}

TEST(KeyScript, UsedUpScriptEndsAtTheNextPollThatWaitsForTheUser) {
    constexpr Poll busy = Poll::busy;
    using Keys = std::vector<std::string>;
    // Work in progress goes on past the end of the script.
    EXPECT_EQ(keysAtPolls("x", {busy, busy, busy, Poll::blink, busy}), (Keys{"x", "", "", "-"}));
    EXPECT_EQ(keysAtPolls("x", {Poll::waitKey, Poll::waitKey}), (Keys{"x", "-"}));
    EXPECT_EQ(keysAtPolls("", {Poll::blinkOff}), (Keys{"-"}));
    // wait: busy polls find no key until the program waits for the user, which gets the next.
    EXPECT_EQ(keysAtPolls("a wait b c", {busy, busy, busy, busy, Poll::blink, busy, busy}),
              (Keys{"a", "", "", "", "b", "c", ""}));
    EXPECT_EQ(keysAtPolls("wait b", {Poll::waitKey}), (Keys{"b"}));
    EXPECT_EQ(keysAtPolls("a wait", {busy, busy, Poll::waitKey}), (Keys{"a", "", "-"}));
    // An idle count counts every poll; a wait after it starts at the first busy poll left.
    EXPECT_EQ(keysAtPolls("idle 2 wait z", {busy, busy, busy, Poll::waitKey}),
              (Keys{"", "", "", "z"}));
}

TEST(KeyScript, UsedUpScriptEndsAtTheNextPollThatFindsNoKey) {
    ScriptKeyboard keyboard(parseKeyScript("x"));
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "x");
    EXPECT_THROW(keyboard.readKey(Poll::blink), ProgramExit);
    ScriptKeyboard empty(parseKeyScript("# nothing\n"));
    EXPECT_THROW(empty.readKey(Poll::waitKey), ProgramExit);
    // Keys that give nothing are no keys.
    ScriptKeyboard nothing(parseKeyScript("Num5 Ctrl+1"));
    EXPECT_THROW(nothing.readKey(Poll::waitKey), ProgramExit);
}

TEST(KeyScript, SnapWritesTheScreenAtTheNextPoll) {
    test::TempDir dir;
    auto first = dir.path() / "first.png";
    auto second = dir.path() / "second.png";
    std::string script = "snap \"" + first.string() + "\" a snap " + second.string();
    ScriptKeyboard keyboard(parseKeyScript(script));
    Screen screen;
    keyboard.attachScreen(screen);
    screen.pixels[0] = 2;
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "a");
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    screen.pixels[0] = 1;
    EXPECT_THROW(keyboard.readKey(Poll::blink), ProgramExit);
    EXPECT_EQ(readIndexedPng(first).at(0, 0), 2);
    EXPECT_EQ(readIndexedPng(second).at(0, 0), 1);
}

TEST(KeyScript, ExportAsksForAPictureAtItsOwnPollThatFindsNoKey) {
    ScriptKeyboard keyboard(parseKeyScript("a export pic.png b export \"two words.png\""));
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "a");
    EXPECT_EQ(keyboard.takePictureRequest(), std::nullopt);
    EXPECT_TRUE(keyboard.readKey(Poll::blink).none());
    EXPECT_EQ(keyboard.takePictureRequest(), "pic.png");
    EXPECT_EQ(keyboard.takePictureRequest(), std::nullopt); // handed out once
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "b");
    // The last token of a script is served before the run ends.
    EXPECT_TRUE(keyboard.readKey(Poll::blink).none());
    EXPECT_EQ(keyboard.takePictureRequest(), "two words.png");
    EXPECT_THROW(keyboard.readKey(Poll::blink), ProgramExit);
}

TEST(KeyScript, ErrorsNameTheirLine) {
    struct Case {
        std::string script;
        int line;
        const char* message;
    };
    const std::string endlessToken(5000, 'y');
    const std::vector<Case> cases{
        {std::string("Up # \0\n", 8), 1, "character code 0 in a comment"},
        {std::string("\0", 1), 1, "character code 0 outside"},
        {"a\n" + endlessToken, 2, "longer than 4096 characters"},
        {"\"" + endlessToken + "\"", 1, "longer than 4096 characters"},
        {"a\nFoo", 2, "unknown key 'Foo'"},
        {"a\n\n  Shift+a", 3, "unknown modifier 'Shift'"},
        {"Ctrl+", 1, "no key after 'Ctrl+'"},
        {"\"abc", 1, "not closed"},
        {"a\n\"abc\ndef\"", 2, "not closed"},
        {"\"a\\n\"", 1, "unknown escape"},
        {"\"\t\"", 1, "character code 9"},
        {"\"ab\"c", 1, "directly after a closing quote"},
        {"a\"b\"", 1, "double quote inside"},
        {"Ctrl+\"a\"", 1, "double quote inside"},
        {"x\nidle", 2, "idle needs a number"},
        {"idle -1", 1, "idle needs a number"},
        {"idle 2x", 1, "idle needs a number"},
        {"idle \"3\"", 1, "idle needs a number"},
        {"\n\nsnap", 3, "snap needs a file name"},
        {"snap \"\"", 1, "snap needs a file name"},
        {"a export", 1, "export needs a file name"},
        {"Num10", 1, "unknown key"},
        {"F13", 1, "unknown key"},
        {"\xc3\xa9", 1, "character code 195"},
        {"a # ok \xc3\xa9\nb \x01", 2, "character code 1"},
        {"a\n# a comment \x01", 2, "character code 1 in a comment"},
        {"# \x7f", 1, "character code 127 in a comment"},
        // Near misses of the words: one character off, one too many, a command as a key.
        {"Backspacf", 1, "unknown key 'Backspacf'"},
        {"Backspaces", 1, "unknown key 'Backspaces'"},
        {"Backspac", 1, "unknown key 'Backspac'"},
        {"Entr", 1, "unknown key 'Entr'"},
        {"F0", 1, "unknown key 'F0'"},
        {"Ctrl+Idle", 1, "unknown key 'Idle'"},
        {"Idle+a", 1, "unknown modifier 'Idle'"},
        {"Ctrl", 1, "unknown key 'Ctrl'"},
        {"abc\"d\"", 1, "a double quote inside 'abc\"'"},
    };
    for (const Case& c : cases) {
        try {
            parseKeyScript(c.script);
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << c.script;
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.script << " gave: " << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0),
                      0u)
                << error.what();
        }
    }
}

// How many events a script file plays, as the run opens it.
std::size_t eventCount(const std::filesystem::path& path) {
    std::unique_ptr<ScriptEvents> script = openKeyScript(path);
    std::size_t n = 0;
    while (script->next()) {
        ++n;
    }
    return n;
}

TEST(KeyScript, OpenReadsTheFileOrSaysItCannot) {
    test::TempDir dir;
    std::ofstream(dir.path() / "keys.txt") << "a b";
    EXPECT_EQ(eventCount(dir.path() / "keys.txt"), 2u);
    EXPECT_THROW(eventCount(dir.path() / "missing.txt"), KeyScriptError);
    EXPECT_THROW(eventCount(dir.path()), KeyScriptError);
}

TEST(KeyScript, OpenReadsAPipe) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo) << "Enter Esc F1"; });
    const std::size_t events = eventCount(fifo);
    writer.join();
    EXPECT_EQ(events, 3u);
    EXPECT_EQ(eventCount("/dev/null"), 0u);
}

// A long script gives the same events as the same text parsed at once. A file is checked whole
// before it plays, so its error comes before any event; a pipe is played as it arrives, so its
// error comes where it stands, after the events before it.
TEST(KeyScript, AFileIsCheckedWholeAndAPipeStreamsTheParsedEvents) {
    std::string text;
    for (int line = 1; line <= 3000; ++line) {
        text += "Right \"a b\" idle 2 Ctrl+M snap s.png\n";
    }
    const std::vector<ScriptEvent> before = parseKeyScript(text);
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& last : {std::string("Esc\n"), std::string("Foo\n")}) {
        std::ofstream(dir.path() / "keys.txt") << text << last;
        for (const std::filesystem::path& path : {dir.path() / "keys.txt", fifo}) {
            const bool pipe = path == fifo;
            std::thread writer;
            if (pipe) {
                writer = test::writeToPipe(fifo, [&](int fd) { test::writeAll(fd, text + last); });
            }
            std::size_t n = 0;
            try {
                std::unique_ptr<ScriptEvents> script = openKeyScript(path);
                while (std::optional<ScriptEvent> event = script->next()) {
                    if (n < before.size()) {
                        EXPECT_EQ(event->kind, before[n].kind);
                        EXPECT_EQ(event->key, before[n].key);
                        EXPECT_EQ(event->line, before[n].line);
                        EXPECT_EQ(event->file, before[n].file);
                    }
                    ++n;
                }
                EXPECT_EQ(n, before.size() + 1) << path;
                EXPECT_FALSE(script->next()) << "a used-up script stays used up";
                EXPECT_EQ(last, "Esc\n") << path;
            } catch (const KeyScriptError& error) {
                EXPECT_EQ(last, "Foo\n") << path << ": " << error.what();
                EXPECT_EQ(error.line(), 3001) << path;
                EXPECT_EQ(n, pipe ? before.size() : 0u) << path;
            }
            if (writer.joinable()) {
                writer.join();
            }
        }
    }
}

// Hands out its text a few bytes a read, as a slow pipe does, so that tokens, quoted texts and
// comments are split between reads anywhere.
class TrickleBuffer : public ScriptBytes {
  public:
    TrickleBuffer(std::string text, std::size_t bytesPerRead)
        : text_(std::move(text)), bytesPerRead_(bytesPerRead) {}

    std::size_t read(char* into, std::size_t room) override {
        const std::size_t n = std::min({bytesPerRead_, room, text_.size() - at_});
        text_.copy(into, n, at_);
        at_ += n;
        return n;
    }

  private:
    std::string text_;
    std::size_t bytesPerRead_;
    std::size_t at_ = 0;
};

void expectSameEvent(const ScriptEvent& got, const ScriptEvent& want, const std::string& where) {
    EXPECT_EQ(got.kind, want.kind) << where;
    EXPECT_EQ(got.line, want.line) << where;
    EXPECT_EQ(got.key, want.key) << where;
    EXPECT_EQ(pcShiftState(got.shown, {}), pcShiftState(want.shown, {})) << where;
    EXPECT_EQ(pcShiftState(got.typed, {}), pcShiftState(want.typed, {})) << where;
    EXPECT_EQ(got.idlePolls, want.idlePolls) << where;
    EXPECT_EQ(got.file, want.file) << where;
    EXPECT_EQ(got.gesture, want.gesture) << where;
    EXPECT_EQ(got.from.x, want.from.x) << where;
    EXPECT_EQ(got.from.y, want.from.y) << where;
    EXPECT_EQ(got.to.x, want.to.x) << where;
    EXPECT_EQ(got.to.y, want.to.y) << where;
    EXPECT_EQ(got.notches, want.notches) << where;
}

// A script read a few bytes at a time gives the events of the same text parsed at once, and an
// event filled in place over the one before is as a fresh one: a command after a key press
// keeps nothing of the press, and a press after a command nothing of the command.
TEST(KeyScript, TokensSplitBetweenReadsGiveTheSameEvents) {
    const std::string text = "Backspace NumEnter Ctrl+Alt+x \"a \\\" b\" # a comment\n"
                             "idle 12 snap shots/one.png Right export pic.png LShift+F12\n"
                             "click 3 4 drag 10 20 300 199 wheel -3 rclick 1 2 NumLock Num7 wait "
                             "CapsLock z \"\" Esc";
    const std::vector<ScriptEvent> whole = parseKeyScript(text);
    ASSERT_EQ(whole.size(), 23u);
    for (const std::size_t bytesPerRead : {1, 2, 3, 5, 7, 64}) {
        for (const bool inPlace : {false, true}) {
            TrickleBuffer in(text, bytesPerRead);
            std::unique_ptr<ScriptEvents> events = streamKeyScript(in);
            const std::string where = std::to_string(bytesPerRead) + (inPlace ? " in place" : "");
            auto take = [&](ScriptEvent& event) {
                if (inPlace) {
                    return events->nextInto(event);
                }
                std::optional<ScriptEvent> next = events->next();
                if (next) {
                    event = *next;
                }
                return next.has_value();
            };
            ScriptEvent event;
            std::size_t n = 0;
            for (; take(event); ++n) {
                ASSERT_LT(n, whole.size()) << where;
                expectSameEvent(event, whole[n], where + " event " + std::to_string(n));
            }
            EXPECT_EQ(n, whole.size()) << where;
        }
    }
}

// Every event of a script file as the run plays it.
std::vector<ScriptEvent> playedEvents(ScriptEvents& script) {
    std::vector<ScriptEvent> events;
    ScriptEvent event;
    while (script.nextInto(event)) {
        events.push_back(event);
    }
    return events;
}

// A file's events played from what its check kept are those of the text parsed at once, wherever
// the kept part ends: before the first event, inside a quoted text (kept to its end), after the
// last event, or not at all; numbers and names of every size, lines skipped by blank and comment
// lines, a press filled in place after a command and the other way round.
TEST(KeyScript, AFileGivesTheSameEventsWhereverItsKeptPartEnds) {
    const std::string longName(300, 'n');
    const std::string text = "Backspace NumEnter Ctrl+Alt+x \"a \\\" B\" # a comment\n\n"
                             "idle 999999999 idle 0 snap " +
                             longName +
                             ".png Right export p.png LShift+F12 RShift+A\n"
                             "# only a comment\n\n\n"
                             "click 319 199 drag 0 0 300 199 wheel -999 wheel 999 rclick 1 2 "
                             "NumLock Num7 wait CapsLock z \"\" Esc \"QUOTED text\"\n" +
                             std::string(200, '\n') + "Enter";
    const std::vector<ScriptEvent> whole = parseKeyScript(text);
    ASSERT_EQ(whole.size(), 38u);
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "keys.txt";
    std::ofstream(path, std::ios::binary) << text;
    for (std::size_t keep = 0; keep <= 400; keep += keep < 64 ? 1 : 37) {
        std::unique_ptr<ScriptEvents> script = openKeyScript(path, keep);
        const std::vector<ScriptEvent> played = playedEvents(*script);
        ASSERT_EQ(played.size(), whole.size()) << "keeping " << keep;
        for (std::size_t n = 0; n < whole.size(); ++n) {
            expectSameEvent(played[n], whole[n],
                            "keeping " + std::to_string(keep) + ", event " + std::to_string(n));
        }
        EXPECT_FALSE(script->next()) << "a used-up script stays used up";
    }
}

// The events of a script file that is not all kept (as the largest that is kept whole, and one
// just over it): all of them, in order, on their lines; an error after the kept part still stops
// the file before any key of it plays.
TEST(KeyScript, AFileLongerThanWhatIsKeptPlaysWholeAndIsCheckedWhole) {
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "keys.txt";
    // A line is three kept bytes: two presses and the next line's mark.
    const std::size_t linesKept = keptScriptBytes / 3;
    for (const std::size_t lines : {linesKept - 1, linesKept + 2}) {
        for (const std::string& last : {std::string("Esc"), std::string("Escape")}) {
            {
                std::ofstream out(path, std::ios::binary);
                for (std::size_t line = 0; line < lines; ++line) {
                    out << "Right Left\n";
                }
                out << last;
            }
            const std::string where = std::to_string(lines) + " lines, then " + last;
            try {
                std::unique_ptr<ScriptEvents> script = openKeyScript(path);
                ScriptEvent event;
                std::size_t n = 0;
                bool inOrder = true;
                for (; script->nextInto(event); ++n) {
                    const PcKey want = n == 2 * lines ? PcKey::escape
                                       : n % 2 == 0   ? PcKey::right
                                                      : PcKey::left;
                    inOrder =
                        inOrder && event.key == want && event.line == static_cast<int>(n / 2 + 1);
                }
                EXPECT_TRUE(inOrder) << where;
                EXPECT_EQ(n, 2 * lines + 1) << where;
                EXPECT_EQ(last, "Esc") << where;
            } catch (const KeyScriptError& error) {
                EXPECT_EQ(last, "Escape") << where << ": " << error.what();
                EXPECT_EQ(error.line(), static_cast<int>(lines + 1)) << where;
            }
        }
    }
}

// A file written over after it was checked: the kept events are the checked ones, and the rest is
// read from the file as it is then, from the same place, an error there ending the play at its
// line after the keys before it, and a file cut short ending it where it ends.
TEST(KeyScript, AFileChangedAfterItsCheckPlaysTheKeptEventsThenTheFileAsItIs) {
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "keys.txt";
    std::string checked;
    for (int line = 0; line < 100; ++line) {
        checked += "Right Left\n";
    }
    struct Case {
        std::string rewritten;
        std::size_t events; // played before the end or the error
        int errorLine;      // 0: none
    };
    std::string keptChangedRestBad = checked;
    keptChangedRestBad.replace(0, 5, "Home ");
    keptChangedRestBad.replace(90 * 11, 4, "Lef!");
    const std::vector<Case> cases{
        {checked, 200, 0},
        {keptChangedRestBad, 180, 91},
        {checked.substr(0, 50 * 11), 100, 0},
        {checked + "Enter\n", 201, 0},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << checked;
        // Forty lines kept: the rest starts on line 41.
        std::unique_ptr<ScriptEvents> script = openKeyScript(path, 40 * 3);
        std::ofstream(path, std::ios::binary) << c.rewritten;
        std::vector<PcKey> keys;
        int errorLine = 0;
        try {
            ScriptEvent event;
            while (script->nextInto(event)) {
                keys.push_back(event.key);
            }
        } catch (const KeyScriptError& error) {
            errorLine = error.line();
        }
        EXPECT_EQ(keys.size(), c.events) << c.rewritten.size();
        EXPECT_EQ(errorLine, c.errorLine) << c.rewritten.size();
        EXPECT_EQ(keys.at(0), PcKey::right) << "the checked file's first key";
    }
}

// Errors split between reads are those of the whole text, on their lines.
TEST(KeyScript, ErrorsSplitBetweenReadsAreThoseOfTheWholeText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a\n" + std::string(5000, 'y'), "line 2: a token or quoted text longer than 4096"},
        {std::string(4096, 'y') + " Right", "line 1: unknown key"},
        {"Right\nabcdef\"g\"", "line 2: a double quote inside 'abcdef\"'"},
        {"\n\n\"abc", "line 3: a quoted text is not closed"},
        {"Up # comment \x01", "line 1: character code 1 in a comment"},
        {"Left\nidle", "line 2: idle needs a number"},
    };
    for (const auto& [text, message] : cases) {
        for (const std::size_t bytesPerRead : {1, 3, 4096}) {
            TrickleBuffer in(text, bytesPerRead);
            try {
                checkKeyScript(in);
                ADD_FAILURE() << "no error for " << text.substr(0, 40);
            } catch (const KeyScriptError& error) {
                EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                    << bytesPerRead << ": " << error.what();
            }
        }
    }
}

// A token whose bytes come in two writes to a pipe is one token: the first part is held until
// the rest arrives, and the event before it is given without waiting for it.
TEST(KeyScript, ATokenSplitBetweenTwoWritesOfAPipeIsOneToken) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable changed;
    bool firstRead = false;
    std::thread writer = test::writeToPipe(fifo, [&](int fd) {
        test::writeAll(fd, "Right Back");
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::minutes(1), [&] { return firstRead; });
        test::writeAll(fd, "space\n");
    });
    std::unique_ptr<ScriptEvents> script = openKeyScript(fifo);
    const std::optional<ScriptEvent> first = script->next();
    {
        std::lock_guard lock(mutex);
        firstRead = true;
    }
    changed.notify_all();
    const std::optional<ScriptEvent> second = script->next();
    const std::optional<ScriptEvent> end = script->next();
    writer.join();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->key, PcKey::right);
    EXPECT_EQ(second->key, PcKey::backspace);
    EXPECT_FALSE(end);
}

// A long file whose one error is in its last token, wherever that token lies against the reads of
// the file (across the end of a read, at the very end of the file): the error comes when the file
// is opened, before any key of it can play.
TEST(KeyScript, AnErrorInTheLastTokenOfALongFileStopsItBeforeItPlays) {
    constexpr std::size_t readSize = 65536;
    test::TempDir dir;
    const std::filesystem::path path = dir.path() / "keys.txt";
    struct Case {
        std::size_t badTokenAt; // its offset in the file
        std::string ending;
    };
    const std::vector<Case> cases{
        {30 * readSize - 1, "Foo"},    // across the end of a read, and at the end of the file
        {30 * readSize - 3, "Foo\n"},  // just inside a read
        {30 * readSize, "Foo # end"},  // at the start of a read
        {31 * readSize - 2, "\"open"}, // a quoted text not closed, across a read
    };
    for (const Case& c : cases) {
        std::string text;
        int lines = 0;
        while (text.size() + 11 <= c.badTokenAt) {
            text += "Right Left\n";
            ++lines;
        }
        text.append(c.badTokenAt - text.size(), ' ');
        text += c.ending;
        std::ofstream(path, std::ios::binary) << text;
        try {
            std::unique_ptr<ScriptEvents> script = openKeyScript(path);
            ADD_FAILURE() << "the file opened: " << c.ending;
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(error.line(), lines + 1) << c.ending << ": " << error.what();
        }
    }
}

} // namespace
} // namespace varnok

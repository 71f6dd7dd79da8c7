/*
 * Turns a text script of keys and commands into a list of events, then plays that list back as
 * keyboard input, poll by poll. Lexer cuts the text into tokens that carry their line numbers, and
 * Parser turns a quoted token into one press per character and a bare token into a command or a
 * key press. Syntax faults raise KeyScriptError there, before playback begins. ScriptKeyboard then
 * walks the events in readKey, keeping its place, the lock states and the remaining idle polls
 * between calls, so the script advances with the program's polls and not with the clock.
 */
#include "app/key_script.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/png_image.hpp"

namespace varnok {

namespace {

// The quoted flag must travel with the text: the bare word wait is a command, while the same word
// in quotes is four characters to type.
struct Token {
    std::string text;
    bool quoted = false;
    int line = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
// Where char is signed, bytes above 127 are negative and fail the lower bound; where it is
// unsigned they fail the upper one.
bool isScriptCharacter(char c) {
    return c >= 32 && c <= 126;
}

// Splits the script into tokens; quotes and escapes are resolved here.
class Lexer {
  public:
    // Keeps a view, not a copy, so the script text must outlive the lexer; the tokens own their
    // text and may live longer.
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> tokens() {
        std::vector<Token> result;
        // A true result means pos_ stands on a character that starts a token, so the index is in
        // range and both readers have at least one character to take.
        while (skipBlanksAndComments()) {
            result.push_back(text_[pos_] == '"' ? quoted() : bare());
        }
        return result;
    }

  private:
    bool skipBlanksAndComments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '#') {
                // Stops on the newline without consuming it, so that the blank branch below counts
                // the line.
                while (pos_ < text_.size() && text_[pos_] != '\n') {
                    ++pos_;
                }
            } else if (isBlank(c)) {
                line_ += c == '\n' ? 1 : 0;
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }

    // Reads up to a blank, a # or the end. Since # starts a comment even inside a word, a#b gives
    // the token a; a # to be typed has to stand in quotes.
    Token bare() {
        Token token{{}, false, line_};
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '#') {
            char c = text_[pos_++];
            if (c == '"') {
                throw KeyScriptError(line_, "a double quote inside '" + token.text +
                                                "\"': a quoted text stands alone");
            }
            if (!isScriptCharacter(c)) {
                throw KeyScriptError(line_, "character code " + std::to_string(code(c)) +
                                                " outside a comment");
            }
            token.text += c;
        }
        return token;
    }

    // Reads to the closing quote on the same line. The two characters "" give an empty token,
    // which types nothing and is refused as a file name.
    Token quoted() {
        Token token{{}, true, line_};
        ++pos_; // the opening quote
        while (true) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                throw KeyScriptError(token.line, "a quoted text is not closed on its line");
            }
            char c = text_[pos_++];
            if (c == '"') {
                break;
            }
            if (c == '\\') {
                c = escaped();
            } else if (!isScriptCharacter(c)) {
                throw KeyScriptError(line_, "character code " + std::to_string(code(c)) +
                                                " in a quoted text (only 32 to 126)");
            }
            token.text += c;
        }
        // Two tokens must be separated, so "ab"c is an error and not a text followed by the key c;
        // a comment may follow directly.
        if (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '#') {
            throw KeyScriptError(line_, "text directly after a closing quote");
        }
        return token;
    }

    // Called with the backslash already consumed. Returns the character it stands for, which goes
    // into the token without the range test.
    char escaped() {
        if (pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\')) {
            return text_[pos_++];
        }
        throw KeyScriptError(line_, "unknown escape in a quoted text (only \\\" and \\\\)");
    }

    // Goes through unsigned char so that a byte such as 0xE9 is reported as 233 and not as -23
    // where char is signed.
    static int code(char c) { return static_cast<unsigned char>(c); }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return result;
}

// A key and whether Shift is needed to get the wanted character from it.
struct TypedKey {
    PcKey key = PcKey::none;
    bool shift = false;
};

// The US keyboard key that types a character 32..126.
TypedKey keyForCharacter(char c) {
    // These two strings run in parallel: the same index is the same key without and with Shift.
    // Both / and ? are at index 10, so ? is the / key with Shift. A change to one needs the same
    // change in the other.
    static constexpr std::string_view punctuation = "-=[]\\;'`,./";
    static constexpr std::string_view shiftedPunctuation = "_+{}|:\"~<>?";
    static constexpr std::string_view shiftedDigits = ")!@#$%^&*(";
    if (c >= 'a' && c <= 'z') {
        return {letterKey(c), false};
    }
    if (c >= 'A' && c <= 'Z') {
        return {letterKey(c), true};
    }
    if (c >= '0' && c <= '9') {
        return {digitKey(c - '0'), false};
    }
    if (c == ' ') {
        return {PcKey::space, false};
    }
    auto punctuationKey = [](std::size_t index) {
        // Relies on PcKey listing the punctuation keys consecutively from minus, in the order of
        // the strings above.
        return static_cast<PcKey>(static_cast<int>(PcKey::minus) + static_cast<int>(index));
    };
    if (auto i = punctuation.find(c); i != std::string_view::npos) {
        return {punctuationKey(i), false};
    }
    if (auto i = shiftedPunctuation.find(c); i != std::string_view::npos) {
        return {punctuationKey(i), true};
    }
    // The index is the digit on the same key, so % at index 5 is Shift with 5. The result is not
    // tested: callers must pass a character from 32 to 126, and those not handled above are all in
    // this string.
    auto i = shiftedDigits.find(c);
    return {digitKey(static_cast<int>(i)), true};
}

// Looks up a key name already in lower case. Names in the table are tried first, then the numbered
// forms f1 to f12 and num0 to num9; f0, f13 or f01 give no key.
std::optional<PcKey> namedKey(const std::string& lower) {
    static const std::array<std::pair<const char*, PcKey>, 17> names{{
        {"enter", PcKey::enter},
        {"esc", PcKey::escape},
        {"tab", PcKey::tab},
        {"backspace", PcKey::backspace},
        {"space", PcKey::space},
        {"up", PcKey::up},
        {"down", PcKey::down},
        {"left", PcKey::left},
        {"right", PcKey::right},
        {"home", PcKey::home},
        {"end", PcKey::end},
        {"pgup", PcKey::pageUp},
        {"pgdn", PcKey::pageDown},
        {"ins", PcKey::insert},
        {"del", PcKey::del},
        {"num.", PcKey::keypadPeriod},
        {"numenter", PcKey::keypadEnter},
    }};
    for (const auto& [name, key] : names) {
        if (lower == name) {
            return key;
        }
    }
    if (lower.size() == 2 && lower[0] == 'f' && lower[1] >= '1' && lower[1] <= '9') {
        return functionKey(lower[1] - '0');
    }
    if (lower.size() == 3 && lower[0] == 'f' && lower[1] == '1' && lower[2] >= '0' &&
        lower[2] <= '2') {
        // The last digit is added to ten: f12 gives 10 + 2.
        return functionKey(10 + lower[2] - '0');
    }
    if (lower.size() == 4 && lower.starts_with("num") && lower[3] >= '0' && lower[3] <= '9') {
        return keypadDigitKey(lower[3] - '0');
    }
    return std::nullopt;
}

// Sets the flag of one modifier and leaves the others, so modifiers add up over repeated calls;
// false means the name is unknown and held is unchanged.
bool applyModifier(const std::string& lower, HeldModifiers& held) {
    if (lower == "ctrl") {
        held.ctrl = true;
    } else if (lower == "alt") {
        held.alt = true;
    } else if (lower == "lshift") {
        held.leftShift = true;
    } else if (lower == "rshift") {
        held.rightShift = true;
    } else {
        return false;
    }
    return true;
}

// Keeps two modifier states: shown holds what the script names, typed also has the Shift the
// character needs. A plain A is typed with left Shift while shown stays without it; RShift+A
// already has a Shift, so no left one is added.
ScriptEvent pressOf(TypedKey typed, HeldModifiers shown, int line) {
    ScriptEvent event;
    event.kind = ScriptEvent::Kind::press;
    event.line = line;
    event.key = typed.key;
    event.shown = shown;
    event.typed = shown;
    if (typed.shift && !shown.shift()) {
        event.typed.leftShift = true;
    }
    return event;
}

bool isCharacterToken(const std::string& text) {
    return text.size() == 1 && isScriptCharacter(text[0]) && text[0] != '#' && text[0] != '"';
}

// A key token: modifiers joined by '+', then one character or a key name.
ScriptEvent keyEvent(const Token& token) {
    HeldModifiers shown;
    std::string rest = token.text;
    // Takes one modifier off the front per round. A + that is alone or comes first is not a
    // separator: Ctrl++ leaves + as the key, and +a falls through to the unknown key error.
    for (auto plus = rest.find('+'); rest.size() > 1 && plus != std::string::npos && plus > 0;
         plus = rest.find('+')) {
        std::string modifier = rest.substr(0, plus);
        if (!applyModifier(lowered(modifier), shown)) {
            throw KeyScriptError(token.line,
                                 "unknown modifier '" + modifier + "' (Ctrl, Alt, LShift, RShift)");
        }
        rest.erase(0, plus + 1);
        // Catches a modifier with nothing behind it, such as Ctrl+, before rest[0] is looked at.
        if (rest.empty()) {
            throw KeyScriptError(token.line, "no key after '" + token.text + "'");
        }
    }
    if (isCharacterToken(rest)) {
        return pressOf(keyForCharacter(rest[0]), shown, token.line);
    }
    if (auto key = namedKey(lowered(rest))) {
        return pressOf(TypedKey{*key, false}, shown, token.line);
    }
    throw KeyScriptError(token.line, "unknown key '" + rest + "'");
}

// Accepts one to nine digits without quotes. The length limit keeps the value within a 32-bit
// long, so std::stol cannot overflow. An error reports the command's line because count may be
// null.
long idleCount(const Token& command, const Token* count) {
    bool digits = count != nullptr && !count->quoted && !count->text.empty() &&
                  count->text.size() <= 9 &&
                  std::all_of(count->text.begin(), count->text.end(),
                              [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        throw KeyScriptError(command.line, "idle needs a number of polls (0 to 999999999)");
    }
    return std::stol(count->text);
}

// Goes through the tokens once, with next_ as the position shared by the main loop and the
// commands that take an argument.
class Parser {
  public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    std::vector<ScriptEvent> events() {
        while (next_ < tokens_.size()) {
            const Token& token = tokens_[next_++];
            if (token.quoted) {
                typeText(token);
            } else {
                command(token);
            }
        }
        // Moves the list out, so a parser gives its events once.
        return std::move(events_);
    }

  private:
    // Each character becomes a press with no shown modifiers; the Shift for capitals and symbols
    // is added in pressOf.
    void typeText(const Token& token) {
        for (char c : token.text) {
            events_.push_back(pressOf(keyForCharacter(c), HeldModifiers{}, token.line));
        }
    }

    // Command words are tried before key names, without regard to case. Modifiers do not combine
    // with them: Ctrl+wait goes to keyEvent and fails there as an unknown key.
    void command(const Token& token) {
        std::string lower = token.text.size() > 1 ? lowered(token.text) : std::string();
        ScriptEvent event;
        event.line = token.line;
        if (lower == "numlock" || lower == "capslock") {
            event.kind = lower == "numlock" ? ScriptEvent::Kind::toggleNumLock
                                            : ScriptEvent::Kind::toggleCapsLock;
        } else if (lower == "idle") {
            event.kind = ScriptEvent::Kind::idle;
            event.idlePolls = idleCount(token, argument());
        } else if (lower == "wait") {
            event.kind = ScriptEvent::Kind::wait;
        } else if (lower == "snap" || lower == "export") {
            // Takes the next token whatever it is, so snap Enter writes to a file named Enter and
            // presses nothing. Quotes are needed for a name with blanks or a #.
            const Token* file = argument();
            if (file == nullptr || file->text.empty()) {
                throw KeyScriptError(token.line, lower + " needs a file name");
            }
            event.kind = lower == "snap" ? ScriptEvent::Kind::snap : ScriptEvent::Kind::picture;
            event.file = file->text;
        } else {
            event = keyEvent(token);
        }
        events_.push_back(std::move(event));
    }

    // Consumes the following token, even from a later line; null when the script has ended. The
    // pointer stays valid because tokens_ does not change during parsing.
    const Token* argument() { return next_ < tokens_.size() ? &tokens_[next_++] : nullptr; }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    std::vector<ScriptEvent> events_;
};

std::string withLine(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

} // namespace

KeyScriptError::KeyScriptError(int line, const std::string& message)
    : std::runtime_error(withLine(line, message)), line_(line) {}

std::vector<ScriptEvent> parseKeyScript(std::string_view text) {
    return Parser(Lexer(text).tokens()).events();
}

std::vector<ScriptEvent> loadKeyScript(const std::filesystem::path& path) {
    // Given to is_directory so that a failed query yields false instead of throwing.
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Any file but a directory: a pipe or /dev/stdin serves as well as a script on disk.
    if (file && !std::filesystem::is_directory(path, ignored)) {
        text << file.rdbuf();
    } else {
        // Opening a directory can succeed on some systems, so it is made to fail here and gets the
        // same error as a file that would not open.
        file.setstate(std::ios::failbit);
    }
    if (!file || file.bad()) {
        throw KeyScriptError(0, "cannot read " + path.string());
    }
    return parseKeyScript(text.str());
}

ScriptKeyboard::ScriptKeyboard(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

// Answers one poll. Events that give no input, such as lock toggles and snaps, are worked through
// in the same call until one ends the poll. An empty key means that nothing is there to read.
Key ScriptKeyboard::readKey(Poll kind) {
    ++polls_;
    const bool busy = kind == Poll::busy;
    // After a wait, busy polls get nothing; the first poll of another kind ends the wait and goes
    // on to the next event at once.
    if (waiting_) {
        if (busy) {
            return {};
        }
        waiting_ = false;
    }
    if (idleLeft_ > 0) {
        --idleLeft_;
        return {};
    }
    while (next_ < events_.size()) {
        const ScriptEvent& event = events_[next_++];
        switch (event.kind) {
        case ScriptEvent::Kind::toggleNumLock:
            locks_.numLock = !locks_.numLock;
            break;
        case ScriptEvent::Kind::toggleCapsLock:
            locks_.capsLock = !locks_.capsLock;
            break;
        case ScriptEvent::Kind::snap:
            // The picture is written during the poll, before a later key is handed out, so it
            // shows the screen as the preceding keys left it.
            if (screen_ == nullptr) {
                throw KeyScriptError(event.line, "snap without a screen");
            }
            writeScreenPng(event.file, *screen_);
            break;
        case ScriptEvent::Kind::picture:
            // Only records the request and ends the poll, so the caller regains control before the
            // next event is taken.
            pictureRequest_ = event.file;
            return {};
        case ScriptEvent::Kind::wait:
            if (busy) {
                waiting_ = true;
                return {};
            }
            break; // the program waits for the user already
        case ScriptEvent::Kind::idle:
            if (event.idlePolls > 0) {
                // This poll counts as the first: idle 3 returns empty now and leaves 2 for the
                // next calls. With idle 0 the loop goes straight on.
                idleLeft_ = event.idlePolls - 1;
                return {};
            }
            break;
        case ScriptEvent::Kind::press:
            // The text comes from the typed modifiers, the reported shift state from the shown
            // ones. For a plain A the text is made with Shift, but the state does not report it.
            if (std::string text = pressPcKey(event.key, event.typed, locks_); !text.empty()) {
                return {text, pcShiftState(event.shown, locks_)};
            }
            break; // a key that gives no text leaves nothing to read
        }
    }
    // At the end of the script a busy program may finish its work; the run ends with code 0 once
    // it polls for a key in another way.
    if (busy) {
        return {};
    }
    throw ProgramExit{0};
}

} // namespace varnok

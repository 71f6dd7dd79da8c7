#include "engine/key_script.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/pointer_typing.hpp"
#include "services/failure_notice.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"

namespace varnok {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
    int line = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
bool isScriptCharacter(char c) {
    return c >= 32 && c <= 126;
}

// Splits the script into tokens as they are asked for; quotes and escapes are resolved here.
class Lexer {
  public:
    explicit Lexer(std::streambuf& in) : in_(in) {}

    // The next token, or nothing at the end of the script.
    std::optional<Token> next() {
        if (!skipBlanksAndComments()) {
            return std::nullopt;
        }
        return peek() == '"' ? quoted() : bare();
    }

  private:
    static constexpr int end = std::char_traits<char>::eof();
    static constexpr std::size_t maxTokenLength = 4096;

    int peek() { return in_.sgetc(); }
    char take() { return static_cast<char>(in_.sbumpc()); }

    bool skipBlanksAndComments() {
        for (int c = peek(); c != end; c = peek()) {
            if (c == '#') {
                skipComment();
            } else if (isBlank(static_cast<char>(c))) {
                if (c == '\n') {
                    nextLine();
                }
                take();
            } else {
                return true;
            }
        }
        return false;
    }

    // A comment may hold any text, UTF-8 too, but no control code but the blanks: a NUL or
    // another byte no text file holds is an error at once, so an endless binary stream (a
    // device, say) ends the run instead of being skipped for ever.
    void skipComment() {
        for (int c = peek(); c != end && c != '\n'; c = peek()) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 32 && !isBlank(static_cast<char>(c))) || byte == 127) {
                throw KeyScriptError(line_,
                                     "character code " + std::to_string(byte) + " in a comment");
            }
            take();
        }
    }

    void nextLine() {
        if (line_ < std::numeric_limits<int>::max()) { // an endless stream has endless lines
            ++line_;
        }
    }

    // A token longer than any file name is no token: a stream without blanks must not be
    // gathered for ever.
    void append(Token& token, char c) {
        if (token.text.size() == maxTokenLength) {
            throw KeyScriptError(token.line, "a token or quoted text longer than " +
                                                 std::to_string(maxTokenLength) + " characters");
        }
        token.text += c;
    }

    bool atTokenEnd() {
        const int c = peek();
        return c == end || isBlank(static_cast<char>(c)) || c == '#';
    }

    Token bare() {
        Token token{{}, false, line_};
        while (!atTokenEnd()) {
            char c = take();
            if (c == '"') {
                throw KeyScriptError(line_, "a double quote inside '" + token.text +
                                                "\"': a quoted text stands alone");
            }
            if (!isScriptCharacter(c)) {
                throw KeyScriptError(line_, "character code " + std::to_string(code(c)) +
                                                " outside a comment");
            }
            append(token, c);
        }
        return token;
    }

    Token quoted() {
        Token token{{}, true, line_};
        take(); // the opening quote
        while (true) {
            if (peek() == end || peek() == '\n') {
                throw KeyScriptError(token.line, "a quoted text is not closed on its line");
            }
            char c = take();
            if (c == '"') {
                break;
            }
            if (c == '\\') {
                c = escaped();
            } else if (!isScriptCharacter(c)) {
                throw KeyScriptError(line_, "character code " + std::to_string(code(c)) +
                                                " in a quoted text (only 32 to 126)");
            }
            append(token, c);
        }
        if (!atTokenEnd()) {
            throw KeyScriptError(line_, "text directly after a closing quote");
        }
        return token;
    }

    char escaped() {
        if (peek() == '"' || peek() == '\\') {
            return take();
        }
        throw KeyScriptError(line_, "unknown escape in a quoted text (only \\\" and \\\\)");
    }

    static int code(char c) { return static_cast<unsigned char>(c); }

    std::streambuf& in_;
    int line_ = 1;
};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return result;
}

struct TypedKey {
    PcKey key = PcKey::none;
    bool shift = false;
};

// The US keyboard key that types a character 32..126.
TypedKey keyForCharacter(char c) {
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
        return static_cast<PcKey>(static_cast<int>(PcKey::minus) + static_cast<int>(index));
    };
    if (auto i = punctuation.find(c); i != std::string_view::npos) {
        return {punctuationKey(i), false};
    }
    if (auto i = shiftedPunctuation.find(c); i != std::string_view::npos) {
        return {punctuationKey(i), true};
    }
    auto i = shiftedDigits.find(c);
    return {digitKey(static_cast<int>(i)), true};
}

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
        return functionKey(10 + lower[2] - '0');
    }
    if (lower.size() == 4 && lower.starts_with("num") && lower[3] >= '0' && lower[3] <= '9') {
        return keypadDigitKey(lower[3] - '0');
    }
    return std::nullopt;
}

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
    for (auto plus = rest.find('+'); rest.size() > 1 && plus != std::string::npos && plus > 0;
         plus = rest.find('+')) {
        std::string modifier = rest.substr(0, plus);
        if (!applyModifier(lowered(modifier), shown)) {
            throw KeyScriptError(token.line,
                                 "unknown modifier '" + modifier + "' (Ctrl, Alt, LShift, RShift)");
        }
        rest.erase(0, plus + 1);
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

long idleCount(const Token& command, const std::optional<Token>& count) {
    bool digits = count && !count->quoted && !count->text.empty() && count->text.size() <= 9 &&
                  std::all_of(count->text.begin(), count->text.end(),
                              [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        throw KeyScriptError(command.line, "idle needs a number of polls (0 to 999999999)");
    }
    return std::stol(count->text);
}

// A number token within the bounds, else an error that says what the command needs.
int numberIn(const std::optional<Token>& token, int low, int high, int line,
             const std::string& needs) {
    const std::string text = token && !token->quoted ? token->text : std::string();
    const std::size_t digitsFrom = text.starts_with('-') ? 1 : 0;
    const bool digits = text.size() > digitsFrom && text.size() <= digitsFrom + 6 &&
                        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digitsFrom),
                                    text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(text) : low - 1;
    if (value < low || value > high) {
        throw KeyScriptError(line, needs);
    }
    return value;
}

// Events as they are asked for: a quoted text gives one key press per character.
class Parser {
  public:
    explicit Parser(std::streambuf& in) : lexer_(in) {}

    std::optional<ScriptEvent> next() {
        if (typing_ < typed_.text.size()) {
            return pressOf(keyForCharacter(typed_.text[typing_++]), HeldModifiers{}, typed_.line);
        }
        while (std::optional<Token> token = lexer_.next()) {
            if (!token->quoted) {
                return command(*token);
            }
            typed_ = std::move(*token);
            typing_ = 0;
            if (!typed_.text.empty()) {
                return next();
            }
        }
        return std::nullopt;
    }

  private:
    ScriptEvent command(const Token& token) {
        std::string lower = token.text.size() > 1 ? lowered(token.text) : std::string();
        ScriptEvent event;
        event.line = token.line;
        if (lower == "numlock" || lower == "capslock") {
            event.kind = lower == "numlock" ? ScriptEvent::Kind::toggleNumLock
                                            : ScriptEvent::Kind::toggleCapsLock;
        } else if (lower == "idle") {
            event.kind = ScriptEvent::Kind::idle;
            event.idlePolls = idleCount(token, lexer_.next());
        } else if (lower == "wait") {
            event.kind = ScriptEvent::Kind::wait;
        } else if (lower == "snap" || lower == "export") {
            const std::optional<Token> file = lexer_.next();
            if (!file || file->text.empty()) {
                throw KeyScriptError(token.line, lower + " needs a file name");
            }
            event.kind = lower == "snap" ? ScriptEvent::Kind::snap : ScriptEvent::Kind::picture;
            event.file = file->text;
        } else if (lower == "click" || lower == "rclick" || lower == "drag" || lower == "wheel") {
            pointerEvent(lower, event);
        } else {
            event = keyEvent(token);
        }
        return event;
    }

    app::ScreenPoint point(const std::string& command, int line) {
        const std::string needs = command + " needs pixels X 0 to 319 and Y 0 to 199";
        const int x = numberIn(lexer_.next(), 0, Screen::graphicsWidth - 1, line, needs);
        const int y = numberIn(lexer_.next(), 0, Screen::height - 1, line, needs);
        return {x, y};
    }

    void pointerEvent(const std::string& command, ScriptEvent& event) {
        event.kind = ScriptEvent::Kind::pointer;
        if (command == "wheel") {
            event.gesture = ScriptEvent::Gesture::wheel;
            event.notches = numberIn(lexer_.next(), -999, 999, event.line,
                                     "wheel needs a number of notches (-999 to 999)");
            return;
        }
        event.gesture = command == "click"    ? ScriptEvent::Gesture::click
                        : command == "rclick" ? ScriptEvent::Gesture::rightClick
                                              : ScriptEvent::Gesture::drag;
        event.from = point(command, event.line);
        event.to =
            event.gesture == ScriptEvent::Gesture::drag ? point(command, event.line) : event.from;
    }

    Lexer lexer_;
    Token typed_;            // the quoted text being typed
    std::size_t typing_ = 0; // its next character
};

// A script in memory, already parsed.
class EventList : public ScriptEvents {
  public:
    explicit EventList(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    std::optional<ScriptEvent> next() override {
        if (next_ == events_.size()) {
            return std::nullopt;
        }
        return std::move(events_[next_++]);
    }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

// A script read from a stream while it is played.
class StreamedScript : public ScriptEvents {
  public:
    explicit StreamedScript(std::streambuf& in) : parser_(in) {}
    std::optional<ScriptEvent> next() override { return parser_.next(); }

  private:
    Parser parser_;
};

std::vector<ScriptEvent> allEvents(ScriptEvents& events) {
    std::vector<ScriptEvent> all;
    while (std::optional<ScriptEvent> event = events.next()) {
        all.push_back(std::move(*event));
    }
    return all;
}

std::string withLine(int line, const std::string& message) {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

} // namespace

KeyScriptError::KeyScriptError(int line, const std::string& message)
    : std::runtime_error(withLine(line, message)), line_(line) {}

std::vector<ScriptEvent> parseKeyScript(std::string_view text) {
    std::istringstream in{std::string(text)};
    StreamedScript script(*in.rdbuf());
    return allEvents(script);
}

std::unique_ptr<ScriptEvents> streamKeyScript(std::streambuf& in) {
    return std::make_unique<StreamedScript>(in);
}

void checkKeyScript(std::streambuf& in) {
    Parser parser(in);
    while (parser.next()) {
    }
}

ScriptKeyboard::ScriptKeyboard(std::vector<ScriptEvent> events)
    : events_(std::make_unique<EventList>(std::move(events))) {}

ScriptKeyboard::ScriptKeyboard(std::unique_ptr<ScriptEvents> events) : events_(std::move(events)) {}

void ScriptKeyboard::startGesture(const ScriptEvent& event) {
    if (editor_ == nullptr) {
        throw KeyScriptError(event.line, "a pointer token without an editor");
    }
    switch (event.gesture) {
    case ScriptEvent::Gesture::wheel:
        pointer_.wheel(event.notches);
        break;
    case ScriptEvent::Gesture::rightClick:
        pointer_.press(app::PointerButton::right, event.from, mode_);
        pointer_.release(app::PointerButton::right, event.from);
        break;
    case ScriptEvent::Gesture::click:
    case ScriptEvent::Gesture::drag:
        pointer_.press(app::PointerButton::left, event.from, mode_);
        pointer_.move(event.to);
        pointer_.release(app::PointerButton::left, event.to);
        break;
    }
}

// The pointer's next key, typed as the script's keys are.
std::optional<Key> ScriptKeyboard::pointerKey() {
    if (editor_ == nullptr) {
        return std::nullopt;
    }
    return app::nextPointerKey(pointer_, editor_->state, mode_, locks_);
}

// By the rule of every picture: never over a file of the editor's drives.
void ScriptKeyboard::snap(const std::string& file) const {
    try {
        storePictureFile(file, PictureFormat::png, encodeIndexedPng(screenImage(*screen_)),
                         {.inputs = {}, .drives = editor_ ? editor_->disks.drives() : DriveMap{}});
    } catch (const std::exception& error) {
        if (host_ == nullptr) {
            throw;
        }
        reportFailureNotice(*host_, std::string("no screenshot written: ") + error.what());
    }
}

Key ScriptKeyboard::readKey(KeyPoll poll) {
    const Poll kind = poll.kind;
    mode_ = poll.mode;
    ++polls_;
    if (std::optional<Key> key = pointerKey()) {
        return *key; // the keys of a pointer token come one a poll, before the next token
    }
    const bool busy = kind == Poll::busy;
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
    while (const std::optional<ScriptEvent> next = events_->next()) {
        const ScriptEvent& event = *next;
        switch (event.kind) {
        case ScriptEvent::Kind::toggleNumLock:
            locks_.numLock = !locks_.numLock;
            break;
        case ScriptEvent::Kind::toggleCapsLock:
            locks_.capsLock = !locks_.capsLock;
            break;
        case ScriptEvent::Kind::snap:
            if (screen_ == nullptr) {
                throw KeyScriptError(event.line, "snap without a screen");
            }
            snap(event.file);
            break;
        case ScriptEvent::Kind::picture:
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
                idleLeft_ = event.idlePolls - 1;
                return {};
            }
            break;
        case ScriptEvent::Kind::pointer:
            startGesture(event);
            if (std::optional<Key> key = pointerKey()) {
                return *key;
            }
            break; // nothing to press here
        case ScriptEvent::Kind::press:
            if (std::string text = pressPcKey(event.key, event.typed, locks_); !text.empty()) {
                return {text, pcShiftState(event.shown, locks_)};
            }
            break; // a key that gives no text leaves nothing to read
        }
    }
    if (busy) {
        return {};
    }
    throw ProgramExit{0};
}

} // namespace varnok

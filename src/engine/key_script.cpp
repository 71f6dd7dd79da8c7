#include "engine/key_script.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/key_script_kept.hpp"
#include "engine/pointer_typing.hpp"
#include "services/failure_notice.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"

namespace varnok {

namespace {

// A token's text stays valid until the next token is asked for: a bare token is a view of the
// bytes read, unless it was split between two reads; a quoted text has its escapes resolved.
struct Token {
    std::string_view text;
    bool quoted = false;
    int line = 0;
};

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
constexpr bool isScriptCharacter(char c) {
    return c >= 32 && c <= 126;
}

// What a byte means to a bare token, looked up once.
enum class ByteClass : std::uint8_t { script, end, quote, other };
constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<char>(b);
        classes[static_cast<std::size_t>(b)] = isBlank(c) || c == '#' ? ByteClass::end
                                               : c == '"'             ? ByteClass::quote
                                               : isScriptCharacter(c) ? ByteClass::script
                                                                      : ByteClass::other;
    }
    return classes;
}();
ByteClass classOf(char c) {
    return byteClasses[static_cast<unsigned char>(c)];
}

// Splits the script into tokens as they are asked for, from a text in memory or from the bytes
// of a stream as they come; quotes and escapes are resolved here.
class Lexer {
  public:
    explicit Lexer(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}
    Lexer(ScriptBytes& in, ScriptPlace from)
        : in_(&in), buffer_(std::make_unique<Chunk>()), offset_(from.offset), line_(from.line) {}

    // The next token, false at the end of the script.
    bool next(Token& token) {
        if (!skipBlanksAndComments()) {
            return false;
        }
        token = *at_ == '"' ? quoted() : bare();
        return true;
    }
    // Where the lexer stands in the stream: after the last token it gave.
    ScriptPlace place() const { return {offset_ - static_cast<std::uint64_t>(end_ - at_), line_}; }
    // A command's argument: the next token, or nothing.
    std::optional<Token> argument() {
        Token token;
        return next(token) ? std::optional<Token>(token) : std::nullopt;
    }

  private:
    static constexpr int end = std::char_traits<char>::eof();
    static constexpr std::size_t maxTokenLength = 4096;
    using Chunk = std::array<char, 65536>;

    // The bytes the stream holds already, or, when it holds none, those of its next read: a
    // pipe's bytes are taken as they arrive, and no read waits while a token can be given.
    bool refill() {
        const std::size_t got = in_ == nullptr ? 0 : in_->read(buffer_->data(), buffer_->size());
        if (got == 0) {
            return false;
        }
        at_ = buffer_->data();
        end_ = at_ + got;
        offset_ += got;
        return true;
    }

    int peek() {
        if (at_ == end_ && !refill()) {
            return end;
        }
        return static_cast<unsigned char>(*at_);
    }
    char take() { return *at_++; }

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
    [[noreturn]] void tooLong(int line) const {
        throw KeyScriptError(line, "a token or quoted text longer than " +
                                       std::to_string(maxTokenLength) + " characters");
    }

    // The bytes of a bare token up to its end, in place; a token split between two reads is
    // gathered in carry_.
    Token bare() {
        const char* start = at_;
        bool carried = false;
        for (;;) {
            // The script bytes up to the token's longest, then the byte that stopped them.
            const std::size_t room = maxTokenLength - (carried ? carry_.size() : 0);
            const char* stop = static_cast<std::size_t>(end_ - at_) > room ? at_ + room : end_;
            while (at_ != stop && classOf(*at_) == ByteClass::script) {
                ++at_;
            }
            if (at_ != end_) {
                const ByteClass kind = classOf(*at_);
                if (kind == ByteClass::end) {
                    break;
                }
                if (kind != ByteClass::script) {
                    badByte(carried, start);
                }
                tooLong(line_);
            }
            if (in_ == nullptr) {
                break;
            }
            if (!carried) {
                carry_.clear();
                carried = true;
            }
            carry_.append(start, at_);
            if (!refill()) {
                start = at_;
                break;
            }
            start = at_;
        }
        if (!carried) {
            return Token{std::string_view(start, static_cast<std::size_t>(at_ - start)), false,
                         line_};
        }
        carry_.append(start, at_);
        return Token{carry_, false, line_};
    }

    [[noreturn]] void badByte(bool carried, const char* start) const {
        const char c = *at_;
        if (c == '"') {
            const std::string before = (carried ? carry_ : std::string()) + std::string(start, at_);
            throw KeyScriptError(line_, "a double quote inside '" + before +
                                            "\"': a quoted text stands alone");
        }
        throw KeyScriptError(line_,
                             "character code " + std::to_string(code(c)) + " outside a comment");
    }

    Token quoted() {
        const int line = line_;
        quoted_.clear();
        take(); // the opening quote
        while (true) {
            if (peek() == end || peek() == '\n') {
                throw KeyScriptError(line, "a quoted text is not closed on its line");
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
            if (quoted_.size() == maxTokenLength) {
                tooLong(line);
            }
            quoted_ += c;
        }
        const int after = peek();
        if (after != end && classOf(static_cast<char>(after)) != ByteClass::end) {
            throw KeyScriptError(line_, "text directly after a closing quote");
        }
        return Token{quoted_, true, line};
    }

    char escaped() {
        if (peek() == '"' || peek() == '\\') {
            return take();
        }
        throw KeyScriptError(line_, "unknown escape in a quoted text (only \\\" and \\\\)");
    }

    static int code(char c) { return static_cast<unsigned char>(c); }

    ScriptBytes* in_ = nullptr;
    std::unique_ptr<Chunk> buffer_;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    std::string carry_;
    std::string quoted_;
    std::uint64_t offset_ = 0; // of end_ in the stream
    int line_ = 1;
};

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

// What a word of a script is: a key, a modifier or a command.
enum class Word : std::uint8_t {
    key,
    functionKey,
    keypadDigit,
    ctrl,
    alt,
    leftShift,
    rightShift,
    numLock, // the commands from here on
    capsLock,
    idle,
    wait,
    snap,
    picture,
    click,
    rightClick,
    drag,
    wheel,
};

struct NamedWord {
    std::string_view name; // lower case
    Word word;
    PcKey key; // Word::key
};

// Every word of a script; a token is looked up once, in wordSlots.
constexpr std::array<NamedWord, 53> namedWords{{
    {"alt", Word::alt, PcKey::none},
    {"backspace", Word::key, PcKey::backspace},
    {"capslock", Word::capsLock, PcKey::none},
    {"click", Word::click, PcKey::none},
    {"ctrl", Word::ctrl, PcKey::none},
    {"del", Word::key, PcKey::del},
    {"down", Word::key, PcKey::down},
    {"drag", Word::drag, PcKey::none},
    {"end", Word::key, PcKey::end},
    {"enter", Word::key, PcKey::enter},
    {"esc", Word::key, PcKey::escape},
    {"export", Word::picture, PcKey::none},
    {"f1", Word::functionKey, PcKey::none},
    {"f10", Word::functionKey, PcKey::none},
    {"f11", Word::functionKey, PcKey::none},
    {"f12", Word::functionKey, PcKey::none},
    {"f2", Word::functionKey, PcKey::none},
    {"f3", Word::functionKey, PcKey::none},
    {"f4", Word::functionKey, PcKey::none},
    {"f5", Word::functionKey, PcKey::none},
    {"f6", Word::functionKey, PcKey::none},
    {"f7", Word::functionKey, PcKey::none},
    {"f8", Word::functionKey, PcKey::none},
    {"f9", Word::functionKey, PcKey::none},
    {"home", Word::key, PcKey::home},
    {"idle", Word::idle, PcKey::none},
    {"ins", Word::key, PcKey::insert},
    {"left", Word::key, PcKey::left},
    {"lshift", Word::leftShift, PcKey::none},
    {"num.", Word::key, PcKey::keypadPeriod},
    {"num0", Word::keypadDigit, PcKey::none},
    {"num1", Word::keypadDigit, PcKey::none},
    {"num2", Word::keypadDigit, PcKey::none},
    {"num3", Word::keypadDigit, PcKey::none},
    {"num4", Word::keypadDigit, PcKey::none},
    {"num5", Word::keypadDigit, PcKey::none},
    {"num6", Word::keypadDigit, PcKey::none},
    {"num7", Word::keypadDigit, PcKey::none},
    {"num8", Word::keypadDigit, PcKey::none},
    {"num9", Word::keypadDigit, PcKey::none},
    {"numenter", Word::key, PcKey::keypadEnter},
    {"numlock", Word::numLock, PcKey::none},
    {"pgdn", Word::key, PcKey::pageDown},
    {"pgup", Word::key, PcKey::pageUp},
    {"rclick", Word::rightClick, PcKey::none},
    {"right", Word::key, PcKey::right},
    {"rshift", Word::rightShift, PcKey::none},
    {"snap", Word::snap, PcKey::none},
    {"space", Word::key, PcKey::space},
    {"tab", Word::key, PcKey::tab},
    {"up", Word::key, PcKey::up},
    {"wait", Word::wait, PcKey::none},
    {"wheel", Word::wheel, PcKey::none},
}};
constexpr std::size_t longestWord = 9;

// The first eight characters of a word in lower case, the first in the lowest byte; nothing for
// a token that is no word's length.
constexpr std::optional<std::uint64_t> packed(std::string_view word) {
    if (word.size() < 2 || word.size() > longestWord) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < word.size() && i < 8; ++i) {
        auto c = static_cast<unsigned char>(word[i]);
        c = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        value |= std::uint64_t{c} << (8 * i);
    }
    return value;
}

// Letters A-Z of eight packed characters made lower case, all at once: a byte's high bit is set
// in `fromA` where its low seven bits are 'A' or more, in `pastZ` where they are past 'Z' (no sum
// carries into the next byte), and bytes with the high bit of their own are no letters.
constexpr std::uint64_t lowered(std::uint64_t value) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t low = value & (0x7F * ones);
    const std::uint64_t fromA = low + (0x80 - 'A') * ones;
    const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t upper = fromA & ~pastZ & ~value & (0x80 * ones);
    return value | (upper >> 2);
}

static_assert([] {
    for (std::uint64_t b = 0; b < 256; ++b) {
        const std::uint64_t low = b >= 'A' && b <= 'Z' ? b | 0x20u : b;
        if (lowered(b << 48 | 0x5A41u) != (low << 48 | 0x7A61u)) {
            return false;
        }
    }
    return true;
}());

template <typename Word> std::uint64_t load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The same as packed, read without a loop over the characters (whose end a reader of tokens of
// mixed lengths would mispredict): two loads that overlap where the word is shorter than both,
// every byte in its place.
std::optional<std::uint64_t> packedToken(std::string_view word) {
    const std::size_t n = word.size();
    if constexpr (std::endian::native != std::endian::little) {
        return packed(word);
    }
    if (n < 2 || n > longestWord) {
        return std::nullopt;
    }
    const char* at = word.data();
    const std::uint64_t value =
        n >= 8   ? load<std::uint64_t>(at)
        : n >= 4 ? load<std::uint32_t>(at) | load<std::uint32_t>(at + n - 4) << (8 * (n - 4))
                 : load<std::uint16_t>(at) | load<std::uint16_t>(at + n - 2) << (8 * (n - 2));
    return lowered(value);
}

// A perfect hash of the words: the slot of a packed word is the top nine bits of its product
// with the multiplier, the first of a fixed sequence that gives every word a slot of its own.
constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier) {
    return static_cast<std::size_t>((key * multiplier) >> 55);
}

constexpr std::array<std::uint64_t, namedWords.size()> packedWords = [] {
    std::array<std::uint64_t, namedWords.size()> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = *packed(namedWords[i].name);
    }
    return keys;
}();

struct WordSlots {
    std::uint64_t multiplier = 0;
    std::array<std::uint8_t, 512> word{}; // 1 + the index in namedWords, or 0
};

constexpr WordSlots wordSlots = [] {
    WordSlots slots;
    for (std::uint64_t multiplier = 0x9E3779B97F4A7C15u;;
         multiplier = (multiplier * 6364136223846793005u + 1442695040888963407u) | 1u) {
        slots.word.fill(0);
        bool apart = true;
        for (std::size_t i = 0; i < namedWords.size() && apart; ++i) {
            std::uint8_t& slot = slots.word[slotOf(packedWords[i], multiplier)];
            apart = slot == 0;
            slot = static_cast<std::uint8_t>(i + 1);
        }
        if (apart) {
            slots.multiplier = multiplier;
            return slots;
        }
    }
}();

// The word a token names, in any case, or nothing.
const NamedWord* wordOf(std::string_view text) {
    const std::optional<std::uint64_t> key = packedToken(text);
    if (!key) {
        return nullptr;
    }
    const std::uint8_t slot = wordSlots.word[slotOf(*key, wordSlots.multiplier)];
    if (slot == 0) {
        return nullptr;
    }
    const NamedWord& word = namedWords[slot - 1u];
    // The same first eight characters: the same word when the lengths and any ninth are too.
    const bool same = packedWords[slot - 1u] == *key && word.name.size() == text.size() &&
                      (text.size() <= 8 || (text[8] | 0x20) == word.name[8]);
    return same ? &word : nullptr;
}

std::optional<PcKey> namedKey(const NamedWord* word) {
    if (word == nullptr) {
        return std::nullopt;
    }
    switch (word->word) {
    case Word::key:
        return word->key;
    case Word::functionKey:
        return functionKey(word->name.size() == 2 ? word->name[1] - '0' : 10 + word->name[2] - '0');
    case Word::keypadDigit:
        return keypadDigitKey(word->name[3] - '0');
    default:
        return std::nullopt;
    }
}

bool applyModifier(const NamedWord* word, HeldModifiers& held) {
    switch (word == nullptr ? Word::key : word->word) {
    case Word::ctrl:
        held.ctrl = true;
        return true;
    case Word::alt:
        held.alt = true;
        return true;
    case Word::leftShift:
        held.leftShift = true;
        return true;
    case Word::rightShift:
        held.rightShift = true;
        return true;
    default:
        return false;
    }
}

// Makes the event a key press; the fields of other kinds are left as a fresh event has them.
void pressOf(TypedKey typed, HeldModifiers shown, int line, ScriptEvent& event) {
    event.kind = ScriptEvent::Kind::press;
    event.line = line;
    event.key = typed.key;
    event.shown = shown;
    event.typed = shown;
    if (typed.shift && !shown.shift()) {
        event.typed.leftShift = true;
    }
}

bool isCharacterToken(std::string_view text) {
    return text.size() == 1 && isScriptCharacter(text[0]) && text[0] != '#' && text[0] != '"';
}

// A key token: modifiers joined by '+', then one character or a key name; `named` is the word
// the whole token names, looked up already.
void keyEvent(const Token& token, const NamedWord* named, ScriptEvent& event) {
    HeldModifiers shown;
    std::string_view rest = token.text;
    for (auto plus = rest.find('+'); rest.size() > 1 && plus != std::string_view::npos && plus > 0;
         plus = rest.find('+')) {
        const std::string_view modifier = rest.substr(0, plus);
        if (!applyModifier(wordOf(modifier), shown)) {
            throw KeyScriptError(token.line, "unknown modifier '" + std::string(modifier) +
                                                 "' (Ctrl, Alt, LShift, RShift)");
        }
        rest.remove_prefix(plus + 1);
        if (rest.empty()) {
            throw KeyScriptError(token.line, "no key after '" + std::string(token.text) + "'");
        }
    }
    if (isCharacterToken(rest)) {
        pressOf(keyForCharacter(rest[0]), shown, token.line, event);
        return;
    }
    if (auto key = namedKey(rest.size() == token.text.size() ? named : wordOf(rest))) {
        pressOf(TypedKey{*key, false}, shown, token.line, event);
        return;
    }
    throw KeyScriptError(token.line, "unknown key '" + std::string(rest) + "'");
}

// Decimal digits, at most `most` of them, after a '-' where `sign` allows one.
std::optional<long> digitsValue(const std::optional<Token>& token, std::size_t most, bool sign) {
    if (!token || token->quoted) {
        return std::nullopt;
    }
    const std::string_view text = token->text;
    const std::size_t from = sign && text.starts_with('-') ? 1 : 0;
    if (text.size() <= from || text.size() > from + most ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

long idleCount(int line, const std::optional<Token>& count) {
    const std::optional<long> polls = digitsValue(count, 9, false);
    if (!polls) {
        throw KeyScriptError(line, "idle needs a number of polls (0 to 999999999)");
    }
    return *polls;
}

// A number token within the bounds, else an error that says what the command needs.
int numberIn(const std::optional<Token>& token, int low, int high, int line,
             const std::string& needs) {
    const long value = digitsValue(token, 6, true).value_or(low - 1);
    if (value < low || value > high) {
        throw KeyScriptError(line, needs);
    }
    return static_cast<int>(value);
}

// Events as they are asked for: a quoted text gives one key press per character.
class Parser {
  public:
    explicit Parser(std::string_view text) : lexer_(text) {}
    Parser(ScriptBytes& in, ScriptPlace from) : lexer_(in, from) {}

    // The next event into `event`, which must be as a fresh one or as this left it; false at
    // the end of the script.
    bool next(ScriptEvent& event) {
        clearArguments(event);
        while (typing_ == typed_.size()) {
            if (!lexer_.next(token_)) {
                return false;
            }
            if (!token_.quoted) {
                command(token_, event);
                return true;
            }
            typed_.assign(token_.text);
            typedLine_ = token_.line;
            typing_ = 0;
        }
        pressOf(keyForCharacter(typed_[typing_++]), HeldModifiers{}, typedLine_, event);
        return true;
    }

    // No quoted text is being typed: the next event starts at the next token.
    bool betweenTokens() const { return typing_ == typed_.size(); }
    ScriptPlace place() const { return lexer_.place(); }

  private:
    // Only the fields that some kinds have and a press has not: a press leaves them fresh.
    static void clearArguments(ScriptEvent& event) {
        if (event.kind != ScriptEvent::Kind::press) {
            event = ScriptEvent{};
        }
    }

    // The token's text is not used once the next token is read.
    void command(const Token& token, ScriptEvent& event) {
        const NamedWord* word = wordOf(token.text);
        if (word != nullptr && word->word >= Word::numLock) {
            event = ScriptEvent{}; // a command has only its own fields
        }
        event.line = token.line;
        switch (word == nullptr ? Word::key : word->word) {
        case Word::numLock:
            event.kind = ScriptEvent::Kind::toggleNumLock;
            break;
        case Word::capsLock:
            event.kind = ScriptEvent::Kind::toggleCapsLock;
            break;
        case Word::idle:
            event.kind = ScriptEvent::Kind::idle;
            event.idlePolls = idleCount(event.line, lexer_.argument());
            break;
        case Word::wait:
            event.kind = ScriptEvent::Kind::wait;
            break;
        case Word::snap:
        case Word::picture:
            fileEvent(word->word == Word::snap, event);
            break;
        case Word::click:
        case Word::rightClick:
        case Word::drag:
        case Word::wheel:
            pointerEvent(*word, event);
            break;
        default:
            keyEvent(token, word, event);
            break;
        }
    }

    void fileEvent(bool snap, ScriptEvent& event) {
        const std::optional<Token> file = lexer_.argument();
        if (!file || file->text.empty()) {
            throw KeyScriptError(event.line,
                                 std::string(snap ? "snap" : "export") + " needs a file name");
        }
        event.kind = snap ? ScriptEvent::Kind::snap : ScriptEvent::Kind::picture;
        event.file = file->text;
    }

    app::ScreenPoint point(std::string_view command, int line) {
        const std::string needs = std::string(command) + " needs pixels X 0 to 319 and Y 0 to 199";
        const int x = numberIn(lexer_.argument(), 0, Screen::graphicsWidth - 1, line, needs);
        const int y = numberIn(lexer_.argument(), 0, Screen::height - 1, line, needs);
        return {x, y};
    }

    void pointerEvent(const NamedWord& command, ScriptEvent& event) {
        event.kind = ScriptEvent::Kind::pointer;
        if (command.word == Word::wheel) {
            event.gesture = ScriptEvent::Gesture::wheel;
            event.notches = numberIn(lexer_.argument(), -999, 999, event.line,
                                     "wheel needs a number of notches (-999 to 999)");
            return;
        }
        event.gesture = command.word == Word::click        ? ScriptEvent::Gesture::click
                        : command.word == Word::rightClick ? ScriptEvent::Gesture::rightClick
                                                           : ScriptEvent::Gesture::drag;
        event.from = point(command.name, event.line);
        event.to = event.gesture == ScriptEvent::Gesture::drag ? point(command.name, event.line)
                                                               : event.from;
    }

    Lexer lexer_;
    Token token_;
    std::string typed_; // the quoted text being typed
    int typedLine_ = 0;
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
    StreamedScript(ScriptBytes& in, ScriptPlace from) : parser_(in, from) {}
    explicit StreamedScript(std::string_view text) : parser_(text) {}
    std::optional<ScriptEvent> next() override {
        ScriptEvent event;
        return parser_.next(event) ? std::optional<ScriptEvent>(std::move(event)) : std::nullopt;
    }
    bool nextInto(ScriptEvent& event) override { return parser_.next(event); }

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

bool ScriptEvents::nextInto(ScriptEvent& event) {
    std::optional<ScriptEvent> taken = next();
    if (taken) {
        event = std::move(*taken);
    }
    return taken.has_value();
}

std::vector<ScriptEvent> parseKeyScript(std::string_view text) {
    StreamedScript script(text);
    return allEvents(script);
}

std::unique_ptr<ScriptEvents> streamKeyScript(ScriptBytes& in) {
    return streamKeyScript(in, ScriptPlace{});
}

std::unique_ptr<ScriptEvents> streamKeyScript(ScriptBytes& in, ScriptPlace from) {
    return std::make_unique<StreamedScript>(in, from);
}

void checkKeyScript(ScriptBytes& in) {
    checkAndKeepKeyScript(in, 0);
}

KeptScript checkAndKeepKeyScript(ScriptBytes& in, std::size_t keepBytes, std::size_t textBytes) {
    Parser parser(in, ScriptPlace{});
    KeptScript kept;
    constexpr std::size_t afterTheLast = 4 * 4096; // the quoted text that ends the kept events
    kept.events.reserve(std::min(textBytes, keepBytes + afterTheLast));
    KeptEventWriter writer(kept.events);
    ScriptEvent event;
    std::optional<ScriptPlace> full = keepBytes == 0 ? std::optional(ScriptPlace{}) : std::nullopt;
    while (parser.next(event)) {
        if (full) {
            kept.rest = full; // there is more than was kept
            continue;
        }
        writer.add(event);
        if (kept.events.size() >= keepBytes && parser.betweenTokens()) {
            full = parser.place();
        }
    }
    return kept;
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
    while (events_->nextInto(event_)) {
        const ScriptEvent& event = event_;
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

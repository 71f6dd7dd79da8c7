#pragma once
// Key scripts: the keys of a run written as text, for the headless front end and for tests.
//
//   "text"            each character one key press (codes 32..126; \" and \\ inside)
//   a  Y  7  -        one printable character other than # and ": that key, as typed
//   Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del F1..F12
//   Num0..Num9        the keypad (extended codes, or digits when exactly one of a Shift held
//                     and Num Lock on holds)
//   Ctrl+ Alt+ LShift+ RShift+   modifiers held for the one key they precede, combinable
//   NumLock CapsLock  toggle the lock; no key
//   idle N            the next N polls find no key
//   wait              no key until the program next waits for the user (a poll that is not
//                     busy): work in progress, such as printing, runs to its end first
//   snap FILE         at the next poll, write the screen to FILE as PNG (never over a file that
//                     is no PNG picture or a data file of the drives); no key
//   export FILE       at the next poll, ask for the picture of the current drawing in FILE, as
//                     F12 of the window asks; that poll finds no key, so the editor serves it
//   click X Y         the pointer clicks screen pixel (X, Y), 0..319 and 0..199: the keys a user
//   rclick X Y        would press for it (engine/pointer_input.hpp), one a poll, as a key would be;
//   drag X1 Y1 X2 Y2  a left drag from one pixel to the other; wheel N: N notches of the wheel,
//   wheel N           positive away from the user
//   # ...             a comment to the end of the line (outside quotes)
//
// A character is the key that types it on a US keyboard (an upper-case letter or a shifted
// symbol with Shift), so Caps Lock and the modifiers act on it as on that key; the implied Shift
// is not shown in the shift byte, only modifiers that the script names are.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/context.hpp"
#include "engine/pointer_input.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok {

struct ScriptEvent {
    enum class Kind { press, toggleNumLock, toggleCapsLock, idle, wait, snap, picture, pointer };
    Kind kind = Kind::press;
    int line = 0;
    // press: the key, the modifiers the script named, and those the key is typed with.
    PcKey key = PcKey::none;
    HeldModifiers shown;
    HeldModifiers typed;
    long idlePolls = 0; // idle
    std::string file;   // snap, picture
    // pointer: a click (right), a drag from `from` to `to`, or wheel notches.
    enum class Gesture { click, rightClick, drag, wheel };
    Gesture gesture = Gesture::click;
    app::ScreenPoint from;
    app::ScreenPoint to;
    int notches = 0;
};

class KeyScriptError : public std::runtime_error {
  public:
    KeyScriptError(int line, const std::string& message);
    int line() const { return line_; }

  private:
    int line_;
};

// A script's events in order, one at a time.
class ScriptEvents {
  public:
    virtual ~ScriptEvents() = default;
    // The next event, or nothing once the script is used up.
    virtual std::optional<ScriptEvent> next() = 0;
    // The same into `event`, for a reader of many: a fresh event, or one that this call filled
    // last. False once the script is used up.
    virtual bool nextInto(ScriptEvent& event);
    // While next() waits for bytes that have not come yet (a pipe), this runs about every
    // quarter second. Events held in memory never wait, and ignore it.
    virtual void whileWaiting(std::function<void()> duties) { (void)duties; }
};

// What a streamed script reads its bytes from (a file's descriptor, a test's text). Not the
// library's stream buffers: they carry its locale machinery into every program, the page too.
class ScriptBytes {
  public:
    virtual ~ScriptBytes() = default;
    // Up to `room` bytes into `into`, at least one, waiting for them; 0 at the end (or when the
    // read fails, which the source tells in its own way).
    virtual std::size_t read(char* into, std::size_t room) = 0;
};

// Parses a whole script; the first error raises KeyScriptError naming its line.
std::vector<ScriptEvent> parseKeyScript(std::string_view text);
// The events of a script as they are asked for, read from a stream that must outlive them.
// Nothing is read beyond the event asked for (and the byte that ends it), so keys from a pipe
// are played as they arrive; an error raises KeyScriptError when it is reached.
std::unique_ptr<ScriptEvents> streamKeyScript(ScriptBytes& in);
// Reads a whole script, keeping nothing; the first error raises KeyScriptError.
void checkKeyScript(ScriptBytes& in);

// A place in a script between two tokens: its byte offset and its line.
struct ScriptPlace {
    std::uint64_t offset = 0;
    int line = 1;
};
// A checked script's first events in a few bytes each (engine/key_script_kept.hpp), and, when
// the script held more than was kept, the place after the last kept event, where the rest is
// parsed again.
struct KeptScript {
    std::vector<std::uint8_t> events;
    std::optional<ScriptPlace> rest;
};
// Reads a whole script as checkKeyScript does, keeping its events until they take about
// `keepBytes` (a quoted text being typed is kept to its end, a few KB more at most). Where the
// script's length is known, `textBytes`, the kept events are given their room at once instead of
// growing into it (a kept event takes fewer bytes than its text but for capital letters).
KeptScript checkAndKeepKeyScript(ScriptBytes& in, std::size_t keepBytes, std::size_t textBytes = 0);
// The events of a script from a stream that stands at `from` (its line numbers go on from there).
std::unique_ptr<ScriptEvents> streamKeyScript(ScriptBytes& in, ScriptPlace from);

// How much a script file's check keeps of its events for playing: a few bytes a key, so about
// three million keys, and memory that does not grow with a longer script.
inline constexpr std::size_t keptScriptBytes = std::size_t{4} << 20;

// Opens a script file (a file that cannot be opened is an error on line 0). A regular file is
// checked whole, so that an error stops a run before it starts; its events are kept as the check
// parses them, up to about `keepBytes`, and played from there, and only a file with more than
// that is read again, from the first event not kept. Anything else (a pipe, /dev/stdin, a device)
// is played as it arrives, so an error there ends the run at its line. Either way the memory a
// script takes does not grow with its length: tokens are read in place from the bytes read, and
// only a token split between two reads is gathered.
std::unique_ptr<ScriptEvents> openKeyScript(const std::filesystem::path& path,
                                            std::size_t keepBytes = keptScriptBytes);

// Plays a script as the keyboard. Never waits of its own accord: only a script from a pipe waits
// for its next bytes, doing the duties it was given meanwhile. When the script is used up, a busy
// poll finds no key, so work in progress goes on, and the next poll that waits for the user throws
// ProgramExit{0}.
class ScriptKeyboard : public Keyboard {
  public:
    explicit ScriptKeyboard(std::vector<ScriptEvent> events);
    explicit ScriptKeyboard(std::unique_ptr<ScriptEvents> events);
    // The screen that snap writes; without one, snap raises an error.
    void attachScreen(const Screen& screen) { screen_ = &screen; }
    // The editor whose state and mode the pointer's keys are worked out from; without one, a
    // pointer token raises an error.
    void attachEditor(const Context& ctx) { editor_ = &ctx; }
    // A snap that cannot be written is then a failure notice of the host and the script goes
    // on; without a host it raises the error.
    void reportFailuresTo(Host& host) { host_ = &host; }
    // What the program does while the script waits for its next keys (the wait's duties): a
    // script from a slow pipe does them as a wait of the editor would, instead of stopping the
    // program until its next byte.
    void whileWaiting(std::function<void()> duties) { events_->whileWaiting(std::move(duties)); }

    Key readKey(KeyPoll poll) override;
    std::optional<std::string> takePictureRequest() override {
        return std::exchange(pictureRequest_, std::nullopt);
    }

    long long polls() const { return polls_; }

  private:
    void startGesture(const ScriptEvent& event);
    std::optional<Key> pointerKey();
    void snap(const std::string& file) const;

    std::unique_ptr<ScriptEvents> events_;
    ScriptEvent event_; // the last one read, filled again by the next
    long idleLeft_ = 0;
    bool waiting_ = false; // a wait token holds until a poll that is not busy
    LockState locks_;
    const Screen* screen_ = nullptr;
    const Context* editor_ = nullptr;
    app::PointerInput pointer_;
    InputMode mode_ = InputMode::dialogue; // of the poll being answered
    Host* host_ = nullptr;
    long long polls_ = 0;
    std::optional<std::string> pictureRequest_;
};

} // namespace varnok

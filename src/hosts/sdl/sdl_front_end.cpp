// The window front end: events become keys in the type-ahead buffer, and each poll is paced by
// its kind so that the blink shows, an idle editor sleeps and work runs at full speed.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/blink_pace.hpp"
#include "engine/panel_model.hpp"
#include "engine/pointer_input.hpp"
#include "engine/step_pace.hpp"
#include "engine/window_front_end.hpp"
#include "hosts/sdl/sdl_keys.hpp"
#include "hosts/sdl/sdl_window.hpp"
#include "machine/code_page_437.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds blinkPhase{250};   // four phases a second
constexpr milliseconds cursorPhase{265};  // the typing cursor's blink
constexpr milliseconds messageTime{1500}; // how long a message stands
constexpr milliseconds busyFrame{16};     // busy work shows at most this often

// SDL's video subsystem for the life of the front end.
class SdlVideo {
  public:
    SdlVideo() {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        }
        // SDL falls back to drivers that show nothing; a window nobody sees would wait for keys
        // forever, so they are used only when asked for by name.
        std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
            SDL_Quit();
            throw std::runtime_error("cannot open a window: no display");
        }
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlFrontEnd final : public WindowFrontEnd {
  public:
    explicit SdlFrontEnd(const WindowOptions& options) : window_(options) {
        if (options.keyLog) {
            keyLog_ = openLog(*options.keyLog);
        }
        if (options.frameLog) {
            frameLog_ = openLog(*options.frameLog);
        }
        SDL_StartTextInput();
    }

    void attachScreen(const Screen& screen) override { screen_ = &screen; }
    void attachEditor(const Context& ctx) override { editor_ = &ctx; }
    void playScript(ScriptKeyboard& script) override { script_ = &script; }
    void offerSession(bool offered) override { sessionOffered_ = offered; }

    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        mode_ = poll.mode;
        Key key = logged(script_ != nullptr ? readScriptKey(kind) : readUserKey(kind));
        if (std::exchange(sessionAsked_, false)) {
            sessionOffered_ = false;
            throw SessionTakeUp{};
        }
        if (!key.none() && !notice_.empty()) {
            notice_.clear(); // a notice stands until the next key
            presentTitle();
        }
        return key;
    }

    // F12, or a played script's export: the editor's poll writes the picture.
    std::optional<std::string> takePictureRequest() override {
        if (script_ != nullptr) {
            return script_->takePictureRequest();
        }
        return std::exchange(pictureAsked_, false) ? std::optional<std::string>("") : std::nullopt;
    }

    void messagePause() override { waitUntil(Clock::now() + messageTime, Wake::atDeadline); }

    // Steps are timed from the one before, so the time spent drawing is part of the step.
    void paceStep(std::chrono::microseconds step) override {
        waitUntil(stepPace_.deadline(Clock::now(), step), Wake::atDeadline);
    }

    // Called at every pass of the edit loop: only a new title reaches the window.
    void showTitle(const std::string& title) override {
        std::string shown = title.empty() ? "VARNOK" : utf8FromCp437(title);
        if (shown != title_) {
            title_ = std::move(shown);
            presentTitle();
        }
    }

    void showNotice(const std::string& text) override {
        notice_ = text;
        notices_.add(text);
        presentTitle();
    }

    void editorStarted() override { editorStarted_ = true; }

  private:
    void presentTitle() { window_.setTitle(notice_.empty() ? title_ : title_ + " - " + notice_); }

    enum class Wake { atDeadline, atKey, atKeyOrClose };

    // A close becomes F10 only at the edit loop's polls. One asked for while a dialogue, the
    // help, printing or a tool reads keys waits for it: taken there as F10 it would end up in a
    // drawing's name or be thrown away.
    Key readUserKey(Poll kind) {
        bool editLoop = kind == Poll::blink || kind == Poll::blinkOff;
        bool blinking = isBlinkPoll(kind);
        if (editLoop) {
            exitAsked_ = false;
        }
        refresh(kind == Poll::busy);
        if (keys_.empty() && pointer_.idle() && !(editLoop && closePending_)) {
            if (blinking && blinkPace_.mayWait(kind)) {
                waitUntil(blinkDeadline(), editLoop ? Wake::atKeyOrClose : Wake::atKey);
            } else if (kind == Poll::waitKey) {
                waitUntil(Clock::time_point::max(), Wake::atKey);
            }
        }
        if (!blinking) {
            return nextKey(false);
        }
        lastBlink_ = Clock::now();
        Key key = nextKey(editLoop);
        blinkPace_.gave(key.text);
        return key;
    }

    // A script's keys come at once; the window shows each step and paces only the polls that
    // find no key, so a watcher can follow.
    Key readScriptKey(Poll kind) {
        refresh(kind == Poll::busy);
        keys_.clear(); // the user's keys do not mix with the script's
        Key key = script_->readKey({kind, mode_});
        if (key.none() && kind != Poll::busy) {
            waitUntil(blinkDeadline(), Wake::atDeadline);
            lastBlink_ = Clock::now();
        }
        return key;
    }

    Clock::time_point blinkDeadline() const {
        Clock::time_point now = Clock::now();
        return std::max(now, lastBlink_ + blinkPhase);
    }

    Key nextKey(bool editLoop) {
        if (editLoop && keys_.empty() && closePending_) {
            closePending_ = false;
            exitAsked_ = true;
            return {key::f10.text(), currentShiftState()};
        }
        Key key = keys_.empty() ? pointerKey() : keys_.pop();
        if (editLoop && key.is(key::f10)) {
            exitAsked_ = true;
        }
        return key;
    }

    // The pointer's next key, typed with the locks as they stand.
    Key pointerKey() {
        while (editor_ != nullptr) {
            const std::optional<KeyPress> press = pointer_.nextKey(editor_->state, mode_);
            if (!press) {
                break;
            }
            LockState locks = lockState(static_cast<Uint16>(SDL_GetModState()), insert_);
            std::string text = pressPcKey(press->key, press->held, locks);
            if (!text.empty()) {
                return {text, pcShiftState(press->held, locks)};
            }
        }
        return {};
    }

    Key logged(Key key) {
        if (keyLog_ && !key.none()) {
            std::string line;
            for (char c : key.text) {
                line += std::to_string(int{static_cast<unsigned char>(c)}) + ' ';
            }
            appendLine(keyLog_, line + "shift " + std::to_string(int{key.shiftState}));
        }
        return key;
    }

    std::uint8_t currentShiftState() const {
        auto mod = static_cast<Uint16>(SDL_GetModState());
        return pcShiftState(heldModifiers(mod), lockState(mod, insert_));
    }

    // Handles every pending event, then shows the screen if anything changed. Busy work polls
    // thousands of times a frame (printing polls after every cell): it looks at the events and
    // shows its progress once a frame, which still takes an Esc at once to the eye.
    void refresh(bool busy = false) {
        Clock::time_point now = Clock::now();
        if (busy && now - refreshedAt_ < busyFrame) {
            return;
        }
        refreshedAt_ = now;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
        }
        show(now);
    }

    bool woken(Wake wake) const {
        return (wake != Wake::atDeadline &&
                (!keys_.empty() || !pointer_.idle() || sessionAsked_)) ||
               (wake == Wake::atKeyOrClose && (closePending_ || pictureAsked_));
    }

    // Sleeps in the event queue until the deadline, or until what wakes it comes.
    void waitUntil(Clock::time_point deadline, Wake until) {
        refresh();
        while (!woken(until)) {
            Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return;
            }
            Clock::time_point wake = deadline;
            if (typingCursorShown()) {
                wake = std::min(wake, nextCursorToggle(now));
            }
            SDL_Event event;
            int got = wake == Clock::time_point::max()
                          ? SDL_WaitEvent(&event)
                          : SDL_WaitEventTimeout(&event, timeoutMs(now, wake));
            if (got != 0) {
                handle(event);
            }
            refresh();
        }
    }

    static int timeoutMs(Clock::time_point now, Clock::time_point wake) {
        auto ms = std::chrono::ceil<milliseconds>(wake - now).count();
        return static_cast<int>(std::clamp<long long>(ms, 1, 1000));
    }

    bool typingCursorShown() const { return screen_ != nullptr && screen_->typing; }

    // The typing cursor's phases count from the last key, so it shows at once where the key
    // put it.
    Clock::time_point nextCursorToggle(Clock::time_point now) const {
        auto phases = (now - cursorSince_) / cursorPhase;
        return cursorSince_ + cursorPhase * (phases + 1);
    }

    bool cursorOnAt(Clock::time_point now) const {
        return ((now - cursorSince_) / cursorPhase) % 2 == 0;
    }

    void show(Clock::time_point now) {
        if (screen_ == nullptr) {
            return;
        }
        bool cursorOn = typingCursorShown() && cursorOnAt(now);
        PanelModel panel = editor_ != nullptr
                               ? panelModel(*editor_, mode_, editorStarted_, notices_)
                               : PanelModel{};
        if (offering()) {
            panel.offer = sessionOffer;
        }
        bool changed = windowDirty_ || !shownOnce_ || screen_->revision != shownRevision_ ||
                       screen_->mode != shownMode_ || cursorOn != shownCursor_ ||
                       !(panel == shownPanel_);
        if (!changed) {
            return;
        }
        const SdlWindow::Drawn drawn = window_.present(*screen_, cursorOn, windowDirty_, panel);
        if (frameLog_ && drawn != SdlWindow::Drawn::nothing) {
            const Placement& p = window_.placement();
            appendLine(frameLog_,
                       std::string(drawn == SdlWindow::Drawn::whole ? "whole " : "part ") +
                           (screen_->mode == ScreenMode::text ? "text " : "graphics ") +
                           std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' +
                           std::to_string(p.width) + ' ' + std::to_string(p.height));
        }
        shownOnce_ = true;
        windowDirty_ = false;
        shownRevision_ = screen_->revision;
        shownMode_ = screen_->mode;
        shownCursor_ = cursorOn;
        shownPanel_ = std::move(panel);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            windowClosed();
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            if (const auto at = window_.screenPointAt(event.motion.x, event.motion.y)) {
                lastPoint_ = *at;
                pointer_.move(*at);
            }
            break;
        case SDL_MOUSEWHEEL:
            wheel(event.wheel);
            break;
        case SDL_KEYDOWN:
            cursorSince_ = Clock::now();
            suppressText_ = false;
            keyDown(event.key.keysym, event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            suppressText_ = false;
            break;
        case SDL_TEXTINPUT:
            textInput(event.text.text);
            break;
        default:
            break;
        }
    }

    // Only what uncovers or resizes the window needs it all drawn again; the pointer coming and
    // going, focus and moves change nothing on it.
    bool offering() const {
        return sessionOffered_ && !editorStarted_ && script_ == nullptr && editor_ != nullptr &&
               mode_ == InputMode::startUp;
    }

    void windowEvent(Uint8 what) {
        switch (what) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            windowDirty_ = true;
            break;
        default:
            break;
        }
    }

    // Buttons on the picture become keys; a click on the panel's palette selects the entry.
    // A played script's keys do not mix with the user's.
    void mouseButton(const SDL_MouseButtonEvent& button) {
        if (script_ != nullptr || editor_ == nullptr ||
            (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT)) {
            return;
        }
        const PointerButton which =
            button.button == SDL_BUTTON_LEFT ? PointerButton::left : PointerButton::right;
        const std::optional<ScreenPoint> at = window_.screenPointAt(button.x, button.y);
        if (button.type == SDL_MOUSEBUTTONDOWN) {
            if (at) {
                lastPoint_ = *at;
                pointer_.press(which, *at, mode_);
            } else if (const auto entry = window_.panelEntryAt(button.x, button.y);
                       entry && mode_ == InputMode::editor) {
                pointer_.choosePaletteEntry(*entry);
            }
            return;
        }
        pointer_.release(which, at.value_or(lastPoint_));
    }

    void wheel(const SDL_MouseWheelEvent& wheel) {
        if (script_ != nullptr) {
            return;
        }
        const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
        pointer_.wheel(notches);
    }

    // Before the editor runs there is nothing to lose; after, the exit dialogue asks, unless
    // it is asking already. A script being watched just stops.
    void windowClosed() {
        if (!editorStarted_ || script_ != nullptr) {
            throw ProgramExit{0};
        }
        if (!exitAsked_) {
            closePending_ = true;
        }
    }

    void keyDown(const SDL_Keysym& keysym, bool repeat) {
        if (keysym.scancode == SDL_SCANCODE_F11) {
            // Ctrl-F11 shows or hides the panel, F11 alone switches full screen.
            if (!repeat && (keysym.mod & KMOD_CTRL) != 0) {
                window_.togglePanel();
                windowDirty_ = true;
            } else if (!repeat) {
                window_.toggleFullscreen();
            }
            suppressText_ = true;
            return;
        }
        // Like F11 a key of the window: the program never sees it. During the start-up
        // questions it takes up the last session where one is offered.
        if (keysym.scancode == SDL_SCANCODE_F12 && offering()) {
            sessionAsked_ = !repeat;
            suppressText_ = true;
            return;
        }
        if (keysym.scancode == SDL_SCANCODE_F12) {
            pictureAsked_ = pictureAsked_ || (!repeat && editorStarted_ && script_ == nullptr);
            suppressText_ = true;
            return;
        }
        PcKey key = pcKeyOf(keysym);
        if (key == PcKey::none) {
            return; // a key the PC lacked may still type a character through text input
        }
        HeldModifiers held = heldModifiers(keysym.mod);
        if (typesLayoutText(key, held)) {
            return; // its character comes as text input, in the user's layout
        }
        LockState locks = lockState(keysym.mod, insert_);
        std::string text = pressPcKey(key, held, locks);
        insert_ = locks.insert; // SDL keeps the other locks; Ins is the model's
        keys_.push({text, pcShiftState(held, locks)});
        // The keypad and the control keys may also send text (a keypad digit); it is this key.
        suppressText_ = true;
    }

    void textInput(const char* utf8) {
        if (suppressText_) {
            suppressText_ = false;
            return;
        }
        const std::uint8_t shifts = currentShiftState();
        for (char code : cp437FromUtf8(utf8)) {
            keys_.push({std::string(1, code), shifts});
        }
    }

    SdlVideo video_;
    SdlWindow window_;
    const Screen* screen_ = nullptr;
    const Context* editor_ = nullptr;
    ScriptKeyboard* script_ = nullptr;
    InputMode mode_ = InputMode::dialogue; // of the poll that reads keys now, or read last
    PointerInput pointer_;
    ScreenPoint lastPoint_;
    NoticeLog notices_;
    PanelModel shownPanel_;
    bool pictureAsked_ = false;
    bool sessionOffered_ = false;
    bool sessionAsked_ = false;
    TypeAheadBuffer keys_;
    BlinkPace blinkPace_;
    // The logs for tests, opened close-on-exec so that no printer command holds them.
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using LogFile = std::unique_ptr<std::FILE, FileCloser>;
    static LogFile openLog(const std::filesystem::path& path) {
        return LogFile(std::fopen(path.c_str(), "ae"));
    }
    static void appendLine(const LogFile& log, const std::string& line) {
        std::fputs((line + "\n").c_str(), log.get());
        std::fflush(log.get());
    }
    LogFile keyLog_;
    LogFile frameLog_;
    std::string title_ = "VARNOK";
    std::string notice_;
    bool insert_ = false;
    bool suppressText_ = false;
    bool closePending_ = false;
    bool exitAsked_ = false; // F10 reached the edit loop, which has not polled since
    bool editorStarted_ = false;
    Clock::time_point lastBlink_{};
    Clock::time_point cursorSince_{};
    StepPace stepPace_;
    bool windowDirty_ = true;
    bool shownOnce_ = false;
    std::uint64_t shownRevision_ = 0;
    ScreenMode shownMode_ = ScreenMode::graphics;
    bool shownCursor_ = false;
    Clock::time_point refreshedAt_{};
};

} // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const WindowOptions& options) {
    return std::make_unique<SdlFrontEnd>(options);
}

} // namespace varnok::app

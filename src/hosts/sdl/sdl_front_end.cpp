// The window, the host of the front-end engine: SDL's events go into the engine, the engine's
// waits sleep in SDL's event queue, and the screen, the panel and the title go to the window.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "engine/front_end_engine.hpp"
#include "engine/window_front_end.hpp"
#include "hosts/sdl/sdl_keys.hpp"
#include "hosts/sdl/sdl_window.hpp"
#include "hosts/sdl/window_manager.hpp"
#include "machine/code_page_437.hpp"
#include "machine/pc_keyboard.hpp"
#include "services/compose_cache.hpp"

namespace varnok::app {

namespace {

using Clock = FrontEndHost::Clock;

// SDL's video subsystem for the life of the front end.
class SdlVideo {
  public:
    SdlVideo() {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        const bool started = withComposeCache(
            [] { return withoutBusLaunch([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }); });
        if (!started) {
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

    // Where no session bus runs, D-Bus would fork and exec dbus-launch to start one as SDL
    // starts (milliseconds before the first frame, and a daemon left behind); without one
    // there is nothing on it for SDL to use either. The address that connects to nothing is
    // set only for SDL's start, so that the program's commands see the environment as it was.
    template <typename Start> static bool withoutBusLaunch(Start start) {
        if (sessionBusMayRun()) {
            return start();
        }
        ::setenv(busVariable, "disabled:", 1);
        const bool started = start();
        ::unsetenv(busVariable);
        return started;
    }
    static bool sessionBusMayRun() {
        if (std::getenv(busVariable) != nullptr) {
            return true;
        }
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code error;
        return runtime != nullptr && *runtime != '\0' &&
               std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
    }
    static constexpr const char* busVariable = "DBUS_SESSION_BUS_ADDRESS";
    // The input method opened as SDL starts keeps what it reads of the Compose file in a cache
    // of the program's where the user has none (services/compose_cache.hpp); set for SDL's start
    // only, like the bus address.
    template <typename Start> static bool withComposeCache(Start start) {
        const auto folder = composeCacheToOffer(composeCacheSetting());
        if (!folder || !prepareComposeCache(*folder)) {
            return start();
        }
        ::setenv(composeCacheVariable, folder->c_str(), 1);
        const bool started = start();
        ::unsetenv(composeCacheVariable);
        return started;
    }
    static constexpr const char* composeCacheVariable = "XCOMPOSECACHE";
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlHost final : public FrontEndHost {
  public:
    explicit SdlHost(const WindowOptions& options)
        : window_(options), displayWait_(window_.sdlWindow()) {
        if (options.keyLog) {
            keyLog_ = openLog(*options.keyLog);
        }
        if (options.frameLog) {
            frameLog_ = openLog(*options.frameLog);
        }
        // Where the panel's clickable things are, for the window tests that click them.
        if (const char* panelLog = SDL_getenv("VARNOK_PANEL_LOG"); panelLog && *panelLog) {
            panelLog_ = openLog(panelLog);
        }
        SDL_StartTextInput();
    }

    void pump(FrontEndEngine& engine, bool busy) override {
        (void)busy;
        deliverPanelActions(engine);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(engine, event);
        }
    }

    // While the panel settles (a hover, a click's release) its next frame is owed at once.
    void waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) override {
        (void)idle;
        if (paceMotion(deadline) || deliverPanelActions(engine) || window_.panelWantsFrame()) {
            return;
        }
        if (displayWait_.available() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
            displayWait_.wait(
                deadline == Clock::time_point::max() ? -1 : timeoutMs(Clock::now(), deadline));
            return; // the pump that follows takes what came
        }
        SDL_Event event;
        const int got = deadline == Clock::time_point::max()
                            ? SDL_WaitEvent(&event)
                            : SDL_WaitEventTimeout(&event, timeoutMs(Clock::now(), deadline));
        if (got != 0) {
            handle(engine, event);
        }
    }

    void present(const Screen& screen, bool cursorOn, const PanelModel& panel) override {
        const bool changed = windowDirty_ || !shownOnce_ || screen.revision != shownRevision_ ||
                             screen.mode != shownMode_ || cursorOn != shownCursor_ ||
                             panelChanged(panel) || window_.panelWantsFrame();
        if (!changed) {
            return;
        }
        const SdlWindow::Drawn drawn = window_.present(screen, cursorOn, windowDirty_, panel);
        if (frameLog_ && drawn != SdlWindow::Drawn::nothing) {
            const Placement& p = window_.placement();
            appendLine(frameLog_,
                       std::string(drawn == SdlWindow::Drawn::whole ? "whole " : "part ") +
                           (screen.mode == ScreenMode::text ? "text " : "graphics ") +
                           std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' +
                           std::to_string(p.width) + ' ' + std::to_string(p.height));
        }
        shownOnce_ = true;
        windowDirty_ = false;
        shownRevision_ = screen.revision;
        shownMode_ = screen.mode;
        shownCursor_ = cursorOn;
        shownPanel_ = panel.revision.value;
        logTargets();
    }

    // The engine gives a model that shows the same the revision of the one before.
    bool panelChanged(const PanelModel& panel) const {
        return panel.revision.value == 0 || panel.revision.value != shownPanel_;
    }

    // The clickable things as lines "x y width height label" after a line "targets N", N the
    // keys read when they showed: each time they change, and at the first frame after a key.
    void logTargets() {
        if (!panelLog_ || !window_.panelMade()) {
            return;
        }
        const std::vector<PanelTarget>& targets = window_.panel().targets();
        if (targets == loggedTargets_ && keysRead_ == loggedKeys_) {
            return;
        }
        std::string lines = "targets " + std::to_string(keysRead_);
        for (const PanelTarget& t : targets) {
            lines += "\n" + std::to_string(t.x) + ' ' + std::to_string(t.y) + ' ' +
                     std::to_string(t.width) + ' ' + std::to_string(t.height) + ' ' + t.label;
        }
        appendLine(panelLog_, lines);
        loggedTargets_ = targets;
        loggedKeys_ = keysRead_;
    }

    void presentTitle(const std::string& title, const std::string& notice) override {
        window_.setTitle(notice.empty() ? title : title + " - " + notice);
    }

    LockState locks() const override {
        return lockState(static_cast<Uint16>(SDL_GetModState()), insert_);
    }

    std::uint8_t shiftState() const override {
        const auto mod = static_cast<Uint16>(SDL_GetModState());
        return pcShiftState(heldModifiers(mod), lockState(mod, insert_));
    }

    bool panelShown() const override { return window_.panelWanted(); }

    std::vector<std::string> windowKeys() const override {
        return {"F11 full screen", "Ctrl-F11 the panel", "F12 picture of it"};
    }

    void keyRead(const Key& key) override {
        ++keysRead_;
        if (!keyLog_) {
            return;
        }
        std::string line;
        for (char c : key.text) {
            line += std::to_string(int{static_cast<unsigned char>(c)}) + ' ';
        }
        appendLine(keyLog_, line + "shift " + std::to_string(int{key.shiftState}));
    }

  private:
    // After a motion the window sleeps a motion frame without looking at its events, so the
    // motions of that time wake it once and the next pump takes only the last; true when it
    // slept. A key typed meanwhile waits at most that long.
    bool paceMotion(Clock::time_point deadline) {
        const Clock::time_point until = std::min(std::exchange(motionQuiet_, {}), deadline);
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_until(until);
        return true;
    }

    static int timeoutMs(Clock::time_point now, Clock::time_point wake) {
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        return static_cast<int>(std::clamp<long long>(ms, 1, 1000));
    }

    void handle(FrontEndEngine& engine, const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            engine.closeAsked();
            break;
        case SDL_WINDOWEVENT:
            windowEvent(engine, event.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(engine, event.button);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state == 0) {
                motionQuiet_ = Clock::now() + motionFrame;
            }
            pointerAt(engine, lastMotion(event.motion));
            break;
        case SDL_MOUSEWHEEL:
            mouseWheel(engine, event.wheel);
            break;
        case SDL_KEYDOWN:
            if (panelTakes(event)) {
                break; // a text field of the panel has the keyboard
            }
            engine.keyPressed();
            suppressText_ = false;
            keyDown(engine, event.key.keysym, event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            suppressText_ = false;
            break;
        case SDL_TEXTINPUT:
            if (!panelTakes(event)) {
                textInput(engine, event.text.text);
            }
            break;
        default:
            break;
        }
    }

    // A panel not made yet (never, while it is off) has no text field to take the keys: asking
    // it would make it, ImGui and all.
    bool panelTakes(const SDL_Event& event) {
        return window_.panelMade() && window_.panel().keyboard(event);
    }

    // Only what uncovers or resizes the window needs it all drawn again; focus and moves change
    // nothing on it, and the pointer leaving leaves nothing under it.
    void windowEvent(FrontEndEngine& engine, Uint8 what) {
        switch (what) {
        case SDL_WINDOWEVENT_LEAVE:
            pointerGone(engine);
            if (window_.panelMade()) {
                window_.panel().pointerAt(std::nullopt);
            }
            break;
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

    // Of motions that follow each other in the queue with no button held only the last counts:
    // nothing is drawn along the way. A button held keeps every one, for a stroke's path, and
    // any other event ends the run, so a press or release keeps its place after the motions.
    static SDL_Point lastMotion(const SDL_MouseMotionEvent& first) {
        SDL_Point at{first.x, first.y};
        if (first.state != 0) {
            return at;
        }
        SDL_Event next;
        while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
               next.type == SDL_MOUSEMOTION && next.motion.state == 0 &&
               SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
            at = {next.motion.x, next.motion.y};
        }
        return at;
    }

    // The pointer over the picture is the engine's, over the panel ImGui's.
    void pointerAt(FrontEndEngine& engine, SDL_Point to) {
        const int x = to.x;
        const int y = to.y;
        window_.pointerShapeAt(x, y);
        if (const auto at = window_.screenPointAt(x, y)) {
            onScreen_ = true;
            engine.pointerMoved(*at);
        } else {
            pointerGone(engine);
        }
        if (window_.panelAt(x, y) || overPanel_) {
            window_.panel().pointerAt(SDL_Point{x, y});
        }
        overPanel_ = window_.panelAt(x, y);
    }

    void pointerGone(FrontEndEngine& engine) {
        if (onScreen_) {
            engine.pointerLeft();
            onScreen_ = false;
        }
    }

    // Buttons pressed on the picture become keys, and their release wherever it comes; those
    // pressed on the panel are ImGui's.
    void mouseButton(FrontEndEngine& engine, const SDL_MouseButtonEvent& button) {
        if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) {
            return;
        }
        const int index = button.button == SDL_BUTTON_LEFT ? 0 : 1;
        const PointerButton which = index == 0 ? PointerButton::left : PointerButton::right;
        const std::optional<ScreenPoint> at = window_.screenPointAt(button.x, button.y);
        const auto i = static_cast<std::size_t>(index);
        if (button.type == SDL_MOUSEBUTTONUP) {
            if (panelHeld_[i]) {
                panelHeld_[i] = false;
                window_.panel().button(index, false);
            } else {
                engine.pointerReleased(which, at);
            }
        } else if (at) {
            engine.pointerPressed(which, *at);
        } else if (window_.panelAt(button.x, button.y)) {
            panelHeld_[i] = true;
            window_.panel().pointerAt(SDL_Point{button.x, button.y});
            window_.panel().button(index, true);
        }
    }

    // The wheel over the panel scrolls it; over the picture it moves through the palette, or
    // with Ctrl held turns the selected symbol.
    void mouseWheel(FrontEndEngine& engine, const SDL_MouseWheelEvent& wheel) {
        const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        if (window_.panelAt(x, y)) {
            window_.panel().wheel(static_cast<float>(notches));
            return;
        }
        engine.wheel(notches, (SDL_GetModState() & KMOD_CTRL) != 0);
    }

    // What the panel's clicks asked for, as the engine takes them; true when there was any.
    bool deliverPanelActions(FrontEndEngine& engine) {
        if (!window_.panelMade()) {
            return false;
        }
        const std::vector<PanelAction> actions = window_.panel().takeClicks();
        for (const PanelAction& action : actions) {
            if (action.paletteEntry >= 0) {
                engine.paletteEntryChosen(action.paletteEntry);
            } else {
                engine.sendKeys(action.keys);
            }
        }
        return !actions.empty();
    }

    // F11, Ctrl-F11 and F12 are the window's: the program never sees them.
    bool windowKey(FrontEndEngine& engine, const SDL_Keysym& keysym, bool repeat) {
        if (keysym.scancode == SDL_SCANCODE_F11 && !repeat) {
            if ((keysym.mod & KMOD_CTRL) != 0) {
                window_.togglePanel();
                windowDirty_ = true;
            } else {
                window_.toggleFullscreen();
            }
        } else if (keysym.scancode == SDL_SCANCODE_F12 && !repeat) {
            engine.pictureKey();
        }
        return keysym.scancode == SDL_SCANCODE_F11 || keysym.scancode == SDL_SCANCODE_F12;
    }

    void keyDown(FrontEndEngine& engine, const SDL_Keysym& keysym, bool repeat) {
        if (windowKey(engine, keysym, repeat)) {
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
        engine.typed({text, pcShiftState(held, locks)});
        // The keypad and the control keys may also send text (a keypad digit); it is this key.
        suppressText_ = true;
    }

    void textInput(FrontEndEngine& engine, const char* utf8) {
        if (suppressText_) {
            suppressText_ = false;
            return;
        }
        const std::uint8_t shifts = shiftState();
        for (char code : cp437FromUtf8(utf8)) {
            engine.typed({std::string(1, code), shifts});
        }
    }

    SdlVideo video_;
    SdlWindow window_;
    DisplayWait displayWait_;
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
    LogFile panelLog_;
    std::vector<PanelTarget> loggedTargets_;
    std::uint64_t keysRead_ = 0;
    std::uint64_t loggedKeys_ = 0;
    bool insert_ = false;
    bool suppressText_ = false;
    bool onScreen_ = false;           // the pointer is over the picture
    bool overPanel_ = false;          // the pointer is over the panel
    std::array<bool, 2> panelHeld_{}; // a button pressed on the panel: its release is ImGui's
    // How often motions with no button held are taken: a frame at 250 Hz.
    static constexpr std::chrono::milliseconds motionFrame{4};
    Clock::time_point motionQuiet_{}; // no events are looked at before it, after a motion
    bool windowDirty_ = true;
    bool shownOnce_ = false;
    std::uint64_t shownRevision_ = 0;
    ScreenMode shownMode_ = ScreenMode::graphics;
    bool shownCursor_ = false;
    std::uint64_t shownPanel_ = 0; // the revision of the panel model shown
};

} // namespace

std::unique_ptr<FrontEndHost> openWindow(const WindowOptions& options) {
    return std::make_unique<SdlHost>(options);
}

} // namespace varnok::app

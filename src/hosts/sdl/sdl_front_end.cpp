// The window, the host of the front-end engine: SDL's events go into the engine, the engine's
// waits sleep in SDL's event queue, and the screen, the panel and the title go to the window.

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

#include "engine/front_end_engine.hpp"
#include "engine/window_front_end.hpp"
#include "hosts/sdl/sdl_keys.hpp"
#include "hosts/sdl/sdl_window.hpp"
#include "machine/code_page_437.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

namespace {

using Clock = FrontEndHost::Clock;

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

class SdlHost final : public FrontEndHost {
  public:
    explicit SdlHost(const WindowOptions& options) : window_(options) {
        if (options.keyLog) {
            keyLog_ = openLog(*options.keyLog);
        }
        if (options.frameLog) {
            frameLog_ = openLog(*options.frameLog);
        }
        SDL_StartTextInput();
    }

    void pump(FrontEndEngine& engine, bool busy) override {
        (void)busy;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(engine, event);
        }
    }

    void waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) override {
        (void)idle;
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
                             !(panel == shownPanel_);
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
        shownPanel_ = panel;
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

    std::vector<std::string> windowKeys() const override {
        return {"F11 full screen", "Ctrl-F11 the panel", "F12 picture of it"};
    }

    void keyRead(const Key& key) override {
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
            windowEvent(event.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(engine, event.button);
            break;
        case SDL_MOUSEMOTION:
            if (const auto at = window_.screenPointAt(event.motion.x, event.motion.y)) {
                engine.pointerMoved(*at);
            }
            break;
        case SDL_MOUSEWHEEL:
            engine.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                         : event.wheel.y);
            break;
        case SDL_KEYDOWN:
            engine.keyPressed();
            suppressText_ = false;
            keyDown(engine, event.key.keysym, event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            suppressText_ = false;
            break;
        case SDL_TEXTINPUT:
            textInput(engine, event.text.text);
            break;
        default:
            break;
        }
    }

    // Only what uncovers or resizes the window needs it all drawn again; the pointer coming and
    // going, focus and moves change nothing on it.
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
    void mouseButton(FrontEndEngine& engine, const SDL_MouseButtonEvent& button) {
        if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) {
            return;
        }
        const PointerButton which =
            button.button == SDL_BUTTON_LEFT ? PointerButton::left : PointerButton::right;
        const std::optional<ScreenPoint> at = window_.screenPointAt(button.x, button.y);
        if (button.type == SDL_MOUSEBUTTONUP) {
            engine.pointerReleased(which, at);
        } else if (at) {
            engine.pointerPressed(which, *at);
        } else if (const auto entry = window_.panelEntryAt(button.x, button.y)) {
            engine.paletteEntryChosen(*entry);
        }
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
    bool insert_ = false;
    bool suppressText_ = false;
    bool windowDirty_ = true;
    bool shownOnce_ = false;
    std::uint64_t shownRevision_ = 0;
    ScreenMode shownMode_ = ScreenMode::graphics;
    bool shownCursor_ = false;
    PanelModel shownPanel_;
};

} // namespace

std::unique_ptr<FrontEndHost> openWindow(const WindowOptions& options) {
    return std::make_unique<SdlHost>(options);
}

} // namespace varnok::app

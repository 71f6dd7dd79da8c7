#pragma once
// The page's front end: key events of the page become keys in the type-ahead buffer, the screen
// goes onto the canvas, and each poll is paced by its kind as in the window, so the blink shows,
// an idle page does nothing between blinks and work runs at full speed. F12 asks for a picture
// of the drawing, which the page offers as a download; each finished print job is offered too.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "engine/blink_pace.hpp"
#include "engine/key_script.hpp"
#include "engine/panel_model.hpp"
#include "engine/pointer_input.hpp"
#include "engine/window_frame.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

class BrowserFrontEnd final : public Keyboard, public Host {
  public:
    using Clock = std::chrono::steady_clock;

    // printerFile: where the printer target writes; what it holds at a poll of the edit loop
    // is a finished job.
    explicit BrowserFrontEnd(std::filesystem::path printerFile);

    void attachScreen(const Screen& screen) { screen_ = &screen; }
    // The editor whose mode and state the pointer's keys and the side panel come from.
    void attachEditor(const Context& ctx) { editor_ = &ctx; }
    // The file name the picture of the drawing gets (the drawing's own).
    void namePicturesWith(std::function<std::string()> name) { pictureName_ = std::move(name); }
    // Takes the keys from a script; the page still shows them.
    void playScript(ScriptKeyboard& script) { script_ = &script; }

    // Shows the screen as it stands: the last one, when the program has ended.
    void showScreen() { show(Clock::now()); }

    Key readKey(KeyPoll poll) override;
    std::optional<std::string> takePictureRequest() override;

    void messagePause() override;
    void paceStep(std::chrono::microseconds step) override;
    void showTitle(const std::string& title) override;
    void showNotice(const std::string& text) override;
    void editorStarted() override {
        editorStarted_ = true;
        panelStale_ = true;
    }

  private:
    enum class Wake { atDeadline, atKey };

    Key readUserKey(Poll kind);
    Key readScriptKey(Poll kind);
    void refresh(Poll kind);
    void pump();
    void show(Clock::time_point now);
    void present(const PixelArea& area, const PixelArea& cursor);
    void waitUntil(Clock::time_point deadline, Wake until);
    Clock::time_point blinkDeadline() const;
    bool typingCursorShown() const { return screen_ != nullptr && screen_->typing; }
    Clock::time_point nextCursorToggle(Clock::time_point now) const;
    void handOverPicture();
    void handOverPrintJob();
    void pointerEvent(const std::string& action);
    std::optional<Key> pointerKey();
    bool keyWaits() const { return !keys_.empty() || !pointer_.idle(); }
    void showPanel();

    std::filesystem::path printerFile_;
    const Screen* screen_ = nullptr;
    const Context* editor_ = nullptr;
    PointerInput pointer_;
    NoticeLog notices_;
    std::string shownPanel_;
    bool panelStale_ = true; // only a key, a notice or a new palette changes what it shows
    std::string paletteName_;
    ScriptKeyboard* script_ = nullptr;
    InputMode mode_ = InputMode::dialogue; // of the poll that reads keys now, or read last
    std::function<std::string()> pictureName_;
    TypeAheadBuffer keys_;
    LockState locks_;
    BlinkPace blinkPace_;
    bool editorStarted_ = false;
    bool pictureAsked_ = false;
    std::optional<std::filesystem::path> pictureFile_; // asked for, to be handed over
    int printJobs_ = 0;
    bool keySincePrinterLook_ = true; // a key came since the printer target was last looked at
    std::string title_ = "VARNOK";
    Clock::time_point lastBlink_{};
    Clock::time_point cursorSince_{};
    Clock::time_point paceDeadline_{};
    Clock::time_point yieldedAt_{};
    bool redraw_ = true;
    std::uint64_t shownRevision_ = 0;
    ScreenMode shownMode_ = ScreenMode::graphics;
    bool shownCursor_ = false;
    PixelArea shownCursorArea_;
    ShownFrame shown_; // what the canvas shows, so that only changed cells are drawn again
    std::vector<std::uint8_t> frame_;
};

} // namespace varnok::app

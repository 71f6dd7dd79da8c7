#pragma once
// The front end every host shares: the keyboard and the host of the editor. Its host pumps
// events into it (keys typed, the pointer, the window's own keys, a close) and shows what it
// presents; the engine paces each poll by its kind, so that the blink shows, an idle editor
// sleeps in the host until its next deadline and work runs at full speed, and it plays key
// scripts, holds notices and picture requests and composes the title and the panel.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "engine/blink_pace.hpp"
#include "engine/front_end_host.hpp"
#include "engine/key_script.hpp"
#include "engine/panel_model.hpp"
#include "engine/pointer_input.hpp"
#include "engine/step_pace.hpp"
#include "machine/keyboard.hpp"
#include "machine/pc_keyboard.hpp"

namespace varnok::app {

// The paces every host keeps.
namespace pace {
inline constexpr std::chrono::milliseconds blinkPhase{250};   // four phases a second
inline constexpr std::chrono::milliseconds cursorPhase{265};  // the typing cursor's blink
inline constexpr std::chrono::milliseconds messageTime{1500}; // how long a message stands
inline constexpr std::chrono::milliseconds busyFrame{16};     // busy work shows this often
} // namespace pace

class FrontEndEngine final : public Keyboard, public Host {
  public:
    using Clock = FrontEndHost::Clock;

    explicit FrontEndEngine(FrontEndHost& host) : host_(host) {}

    // The editor whose screen is shown, whose state the panel tells and the pointer's keys are
    // worked out from.
    void attachEditor(const Context& ctx) {
        editor_ = &ctx;
        panelStale();
    }
    // Takes the keys from a script instead of the user; the host still shows and paces them.
    void playScript(ScriptKeyboard& script) { script_ = &script; }

    // Keyboard
    Key readKey(KeyPoll poll) override;
    std::optional<std::string> takePictureRequest() override;
    // Host
    void messagePause() override;
    void paceStep(std::chrono::microseconds step) override;
    void showTitle(const std::string& title) override;
    void showNotice(const std::string& text) override;
    void editorStarted() override {
        editorStarted_ = true;
        panelStale();
    }

    // What a host pumps in. A key pressed (its text comes by `typed`, or it is the host's own).
    void keyPressed() { cursorSince_ = Clock::now(); }
    void typed(const Key& key);
    // The window's picture key (F12): a picture of the drawing, or while the last session is
    // offered, the key that takes it up.
    void pictureKey();
    // The window was closed: before the editor runs (or while a script is watched) the program
    // ends; after, the edit loop's next poll reads F10, whose dialogue asks.
    void closeAsked();
    // The pointer on the screen's pixels (0..319, 0..199); a release off the screen is taken
    // where the pointer last was on it.
    void pointerPressed(PointerButton button, ScreenPoint at);
    void pointerMoved(ScreenPoint to);
    void pointerReleased(PointerButton button, std::optional<ScreenPoint> at);
    // The pointer left the screen: nothing is under it.
    void pointerLeft();
    // The wheel; with `turn` (Ctrl held) it turns the selected symbol instead.
    void wheel(int notches, bool turn = false);
    void paletteEntryChosen(int entry);
    // A click on the panel: a key entry's choice or a file's name. Its keys are typed as the
    // user would type them, after those already waiting.
    void sendKeys(const std::vector<Key>& keys);

    // Shows the screen as it stands (the last one, when the program has ended).
    void show();

  private:
    enum class Wake { atDeadline, atKey, atKeyOrClose };

    Key readUserKey(Poll kind);
    Key readScriptKey(Poll kind);
    Key nextKey(bool editLoop);
    std::optional<Key> pointerKey();
    void refresh(bool busy);
    // The host's events taken in; false when busy work looked at them too recently.
    bool takeEvents(bool busy);
    bool passesOn(bool passFollows);
    template <typename Idle>
    void takeEventsAndWait(Poll kind, bool editLoop, const Idle& idle, bool showLater);
    bool woken(Wake wake) const;
    // takeFirst: the events are taken and the screen shown first (unless the caller just did).
    void waitUntil(Clock::time_point deadline, Wake until, bool takeFirst = true);
    Clock::time_point blinkDeadline() const;
    bool typingCursorShown() const;
    Clock::time_point nextCursorToggle(Clock::time_point now) const;
    // The panel as it stands: made again only after what can change it (a key, and the poll
    // after it, a mode, a notice, the editor's start), not at every frame shown.
    const PanelModel& panel();
    // What can change the panel happened: it is made at the next frame, from the last one.
    void panelStale();
    PanelModel madePanel(bool& keysKept);
    PanelInputs panelInputs() const;
    // After the pointer moved, was pressed or released or left: the panel is made again only
    // when what it tells of the pointer changed (the cell under it, the drag's rectangle).
    void followPointer();
    bool usersPointer() const { return script_ == nullptr && editor_ != nullptr; }
    bool keyWaiting() const { return !keys_.empty() || !clicked_.empty(); }

    FrontEndHost& host_;
    const Context* editor_ = nullptr;
    ScriptKeyboard* script_ = nullptr;
    InputMode mode_ = InputMode::dialogue; // of the poll that reads keys now, or read last
    TypeAheadBuffer keys_;
    std::deque<Key> clicked_; // the keys of the panel's clicks, and keys typed after them
    PointerInput pointer_;
    ScreenPoint lastPoint_;
    std::optional<ScreenPoint> hover_; // the pointer on the screen, for the panel
    NoticeLog notices_;
    std::optional<PanelModel> panel_;
    PanelModel lastPanel_;            // the one made before, while panel_ is to be made
    std::uint64_t panelRevision_ = 0; // revisions given so far
    // The mode and host keys the last panel's key list was made for: while they stay, the list
    // is taken over (none: it has no list, the panel was hidden or had no editor).
    std::optional<InputMode> keysMode_;
    std::vector<std::string> keysHostKeys_;
    bool panelShown_ = true;      // the host showed the panel when it was made
    PointerReadout pointerShown_; // what the panel made last tells of the pointer
    BlinkPace blinkPace_;
    StepPace stepPace_;
    std::string title_ = "VARNOK";
    std::string notice_;
    bool editorStarted_ = false;
    bool pictureAsked_ = false;
    bool closePending_ = false;
    bool exitAsked_ = false;   // F10 reached the edit loop, which has not polled since
    bool keySinceLoop_ = true; // a key was read since the edit loop's last poll
    bool keyAtLastPoll_ = false;
    Clock::time_point lastBlink_{};
    Clock::time_point cursorSince_{};
    Clock::time_point refreshedAt_{};
    static constexpr int maxShowsPassed = 2; // a key in the off phase takes two passes
    int showsPassed_ = 0;                    // polls in a row that left showing to the next
    bool keyJustGiven_ = false; // a blink poll gave a key, and no poll took events since
};

} // namespace varnok::app

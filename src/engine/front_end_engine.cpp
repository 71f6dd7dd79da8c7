#include "engine/front_end_engine.hpp"

#include <algorithm>
#include <utility>

#include "engine/pointer_typing.hpp"
#include "machine/code_page_437.hpp"

namespace varnok::app {

Key FrontEndEngine::readKey(KeyPoll poll) {
    // What the last key did is done by the next poll: the panel follows it then.
    if (poll.mode != mode_ || std::exchange(keyAtLastPoll_, false)) {
        panelStale();
    }
    mode_ = poll.mode;
    const bool editLoop = poll.kind == Poll::blink || poll.kind == Poll::blinkOff;
    if (editLoop) {
        host_.atEditLoop(std::exchange(keySinceLoop_, false));
    }
    Key key = script_ != nullptr ? readScriptKey(poll.kind) : readUserKey(poll.kind);
    if (!key.none()) {
        keySinceLoop_ = true;
        keyAtLastPoll_ = true;
        panelStale();
        host_.keyRead(key);
        if (!notice_.empty()) {
            notice_.clear(); // a notice stands until the next key
            host_.presentTitle(title_, notice_);
        }
    }
    return key;
}

// F12 of the user, or a played script's export: the editor's poll writes the picture.
std::optional<std::string> FrontEndEngine::takePictureRequest() {
    if (script_ != nullptr) {
        return script_->takePictureRequest();
    }
    if (!std::exchange(pictureAsked_, false)) {
        return std::nullopt;
    }
    return host_.pictureFile();
}

void FrontEndEngine::messagePause() {
    waitUntil(Clock::now() + pace::messageTime, Wake::atDeadline);
}

// Steps are timed from the one before, so the time spent drawing is part of the step.
void FrontEndEngine::paceStep(std::chrono::microseconds step) {
    waitUntil(stepPace_.deadline(Clock::now(), step), Wake::atDeadline);
}

// Called at every key wait after a key: only a new title reaches the host.
void FrontEndEngine::showTitle(const std::string& title) {
    std::string shown = title.empty() ? "VARNOK" : utf8FromCp437(title);
    if (shown != title_) {
        title_ = std::move(shown);
        host_.presentTitle(title_, notice_);
    }
}

void FrontEndEngine::showNotice(const std::string& text) {
    notice_ = text;
    notices_.add(text);
    panelStale();
    host_.presentTitle(title_, notice_);
    show();
}

void FrontEndEngine::typed(const Key& key) {
    if (script_ != nullptr) {
        return; // a played script's keys do not mix with the user's
    }
    if (clicked_.empty()) {
        keys_.push(key);
    } else {
        clicked_.push_back(key); // after the click's keys, as pressed
    }
}

void FrontEndEngine::pictureKey() {
    if (mode_ == InputMode::recoveryOffer) {
        typed({key::f12.text(), host_.shiftState()});
        return;
    }
    pictureAsked_ = pictureAsked_ || (editorStarted_ && script_ == nullptr);
}

void FrontEndEngine::closeAsked() {
    if (!editorStarted_ || script_ != nullptr) {
        throw ProgramExit{0};
    }
    if (!exitAsked_) {
        closePending_ = true;
        panelStale(); // it names the drawings not saved
    }
}

void FrontEndEngine::pointerPressed(PointerButton button, ScreenPoint at) {
    if (usersPointer()) {
        lastPoint_ = at;
        pointer_.press(button, at, mode_);
        followPointer();
    }
}

void FrontEndEngine::pointerMoved(ScreenPoint to) {
    if (usersPointer()) {
        lastPoint_ = to;
        hover_ = to;
        pointer_.move(to);
        followPointer();
    }
}

void FrontEndEngine::pointerReleased(PointerButton button, std::optional<ScreenPoint> at) {
    if (usersPointer()) {
        pointer_.release(button, at.value_or(lastPoint_));
        followPointer();
    }
}

void FrontEndEngine::pointerLeft() {
    hover_.reset();
    followPointer();
}

void FrontEndEngine::wheel(int notches, bool turn) {
    if (usersPointer()) {
        pointer_.wheel(notches, turn);
    }
}

// All of a click's keys arrive, however many: the type-ahead's 15 would cut a long one short.
void FrontEndEngine::sendKeys(const std::vector<Key>& keys) {
    if (script_ == nullptr) {
        clicked_.insert(clicked_.end(), keys.begin(), keys.end());
    }
}

void FrontEndEngine::paletteEntryChosen(int entry) {
    if (usersPointer() && mode_ == InputMode::editor) {
        pointer_.choosePaletteEntry(entry);
    }
}

// A close becomes F10 only at the edit loop's polls. One asked for while a dialogue, the help,
// printing or a tool reads keys waits for it: taken there as F10 it would end up in a drawing's
// name or be thrown away.
Key FrontEndEngine::readUserKey(Poll kind) {
    const bool editLoop = kind == Poll::blink || kind == Poll::blinkOff;
    const bool blinking = isBlinkPoll(kind);
    if (editLoop) {
        exitAsked_ = false;
    }
    const auto nothingWaits = [&] {
        return !keyWaiting() && pointer_.idle() && !(editLoop && closePending_);
    };
    const bool showLater = passesOn(blinking && nothingWaits() && blinkPace_.passFollows(kind));
    // The events are taken again at the poll that shows, once the passes after the key have
    // drawn.
    if (!(showLater && keyJustGiven_)) {
        keyJustGiven_ = false;
        takeEventsAndWait(kind, editLoop, nothingWaits, showLater);
    }
    if (!blinking) {
        return nextKey(false);
    }
    lastBlink_ = Clock::now();
    Key key = nextKey(editLoop);
    blinkPace_.gave(key.text);
    keyJustGiven_ = keyJustGiven_ || !key.none();
    return key;
}

template <typename Idle>
void FrontEndEngine::takeEventsAndWait(Poll kind, bool editLoop, const Idle& nothingWaits,
                                       bool showLater) {
    if (takeEvents(kind == Poll::busy) && !showLater) {
        show();
    }
    if (!nothingWaits()) {
        return;
    }
    if (isBlinkPoll(kind) && blinkPace_.mayWait(kind)) {
        waitUntil(blinkDeadline(), editLoop ? Wake::atKeyOrClose : Wake::atKey, false);
    } else if (kind == Poll::waitKey) {
        waitUntil(Clock::time_point::max(), Wake::atKey, false);
    }
}

// A script's keys come at once; the host shows each step and the polls that find no key wait a
// blink phase, so a watcher can follow.
Key FrontEndEngine::readScriptKey(Poll kind) {
    refresh(kind == Poll::busy);
    keys_.clear();
    clicked_.clear();
    Key key = script_->readKey({kind, mode_});
    if (key.none() && kind != Poll::busy) {
        waitUntil(blinkDeadline(), Wake::atDeadline);
        lastBlink_ = Clock::now();
    }
    return key;
}

Key FrontEndEngine::nextKey(bool editLoop) {
    if (editLoop && !keyWaiting() && closePending_) {
        closePending_ = false;
        exitAsked_ = true;
        return {key::f10.text(), host_.shiftState()};
    }
    Key key;
    if (!keys_.empty()) {
        key = keys_.pop();
    } else if (!clicked_.empty()) {
        key = clicked_.front();
        clicked_.pop_front();
    } else if (editor_ != nullptr) {
        LockState locks = host_.locks();
        key = nextPointerKey(pointer_, editor_->state, mode_, locks).value_or(Key{});
    }
    if (editLoop && key.is(key::f10)) {
        exitAsked_ = true;
    }
    return key;
}

// Takes the host's events and shows the screen if anything changed. Busy work polls thousands
// of times a frame (printing polls after every cell): it looks at the events and shows its
// progress once a frame, which still takes an Esc at once to the eye.
void FrontEndEngine::refresh(bool busy) {
    if (takeEvents(busy)) {
        show();
    }
}

bool FrontEndEngine::takeEvents(bool busy) {
    const Clock::time_point now = Clock::now();
    if (busy) {
        if (now - refreshedAt_ < pace::busyFrame) {
            return false;
        }
        show(); // what the work has drawn, before the host's own loop runs
    }
    refreshedAt_ = now;
    host_.pump(*this, busy);
    return true;
}

// Right after a key, the poll returns at once to a pass that draws the cursor, and then another
// poll comes: a frame of its own would show the key's change without the cursor, and the next
// one the cursor, twice the work for what shows at once anyway. That poll shows it all. Only a
// few polls in a row pass it on, so a loop that kept drawing no cursor would still show.
bool FrontEndEngine::passesOn(bool passFollows) {
    if (passFollows && showsPassed_ < maxShowsPassed) {
        ++showsPassed_;
        return true;
    }
    showsPassed_ = 0;
    return false;
}

bool FrontEndEngine::woken(Wake wake) const {
    return (wake != Wake::atDeadline && (keyWaiting() || !pointer_.idle())) ||
           (wake == Wake::atKeyOrClose && (closePending_ || pictureAsked_));
}

// Sleeps in the host until the deadline, or until what wakes it comes; the typing cursor blinks
// meanwhile.
void FrontEndEngine::waitUntil(Clock::time_point deadline, Wake until, bool takeFirst) {
    if (takeFirst) {
        refresh(false);
    }
    while (!woken(until)) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return;
        }
        Clock::time_point wake = deadline;
        if (typingCursorShown()) {
            wake = std::min(wake, nextCursorToggle(now));
        }
        host_.waitForEvent(*this, wake, until != Wake::atDeadline);
        refresh(false);
    }
}

FrontEndEngine::Clock::time_point FrontEndEngine::blinkDeadline() const {
    return std::max(Clock::now(), lastBlink_ + pace::blinkPhase);
}

bool FrontEndEngine::typingCursorShown() const {
    return editor_ != nullptr && editor_->screen.typing;
}

// The typing cursor's phases count from the last key, so it shows at once where the key put it.
FrontEndEngine::Clock::time_point FrontEndEngine::nextCursorToggle(Clock::time_point now) const {
    const auto phases = (now - cursorSince_) / pace::cursorPhase;
    return cursorSince_ + pace::cursorPhase * (phases + 1);
}

const PanelModel& FrontEndEngine::panel() {
    if (!panel_) {
        bool keysKept = false;
        PanelModel made = madePanel(keysKept);
        revise(made, lastPanel_, keysKept, panelRevision_);
        panel_ = std::move(made);
    }
    return *panel_;
}

// The panel as it stands, without its revisions; the last one's key list is taken over where it
// still holds (keysKept; lastPanel_ is left without it).
PanelModel FrontEndEngine::madePanel(bool& keysKept) {
    const std::optional<InputMode> keysMode = std::exchange(keysMode_, std::nullopt);
    if (editor_ == nullptr) {
        return {};
    }
    PanelInputs inputs = panelInputs();
    pointerShown_ = pointerReadout(*editor_, mode_, editorStarted_, inputs);
    panelShown_ = host_.panelShown();
    if (!panelShown_) {
        PanelModel light;
        light.readout.hoverOutline = pointerShown_.hoverOutline;
        light.readout.dragOutline = pointerShown_.dragOutline;
        return light;
    }
    inputs.hostKeys = host_.windowKeys();
    const bool keysHold = keysMode == mode_ && keysHostKeys_ == inputs.hostKeys;
    keysMode_ = mode_;
    if (!keysHold) {
        keysHostKeys_ = inputs.hostKeys;
        return panelModel(*editor_, mode_, editorStarted_, notices_, inputs);
    }
    keysKept = true;
    return panelModel(std::move(lastPanel_.keys), *editor_, mode_, editorStarted_, notices_,
                      inputs);
}

void FrontEndEngine::panelStale() {
    if (panel_) {
        lastPanel_ = std::move(*panel_);
        panel_.reset();
    }
}

PanelInputs FrontEndEngine::panelInputs() const {
    PanelInputs inputs;
    inputs.pointer = hover_;
    inputs.dragFrom = pointer_.dragStart();
    inputs.closeAsked = closePending_;
    return inputs;
}

void FrontEndEngine::followPointer() {
    if (editor_ == nullptr || !panel_) {
        return; // the panel is made afresh anyway
    }
    const PointerReadout now = pointerReadout(*editor_, mode_, editorStarted_, panelInputs());
    if (now != pointerShown_) {
        panelStale();
    }
}

void FrontEndEngine::show() {
    if (editor_ == nullptr) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const bool cursorOn =
        typingCursorShown() && ((now - cursorSince_) / pace::cursorPhase) % 2 == 0;
    if (panel_ && panelShown_ != host_.panelShown()) {
        panelStale(); // shown again: made whole
    }
    host_.present(editor_->screen, cursorOn, panel());
}

} // namespace varnok::app

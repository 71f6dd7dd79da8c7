/*
 * Wraps each poll of the front end's keyboard, with duties run before it and a picture request
 * served after it. No duty runs until a poll in editor mode sets begun_, which then stays set.
 * Busy polls are throttled by count, then by time.
 */
#include "core/wait_duties.hpp"

#include "core/context.hpp"

namespace varnok {

void WaitingKeyboard::runDuties(WaitSpan span) {
    if (!begun_) {
        return;
    }
    for (const WaitDuties::Duty duty : duties_.beforePoll) {
        duty(ctx_, span);
    }
}

// The 16th busy poll reads the clock; if under 5 ms have passed since the last run, another 16
// must go by.
bool WaitingKeyboard::busyDutiesDue() {
    if (++busyPolls_ < busyPollsPerClockRead) {
        return false;
    }
    busyPolls_ = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastBusyRun_ < busyGap) {
        return false;
    }
    lastBusyRun_ = now;
    return true;
}

Key WaitingKeyboard::readKey(KeyPoll poll) {
    begun_ = begun_ || poll.mode == InputMode::editor;
    // Only busy polls reach busyDutiesDue, so other kinds leave its count alone.
    const bool dutiesNow = begun_ && (poll.kind != Poll::busy || busyDutiesDue());
    if (dutiesNow) {
        runDuties(poll.kind == Poll::waitKey ? WaitSpan::untilKey : WaitSpan::brief);
    }
    Key key = frontEnd_.readKey(poll);
    if (!key.none()) {
        ctx_.titleStale = true; // only a key changes what the title shows
    }
    if (dutiesNow) {
        servePicture();
    }
    return key;
}

void WaitingKeyboard::servePicture() {
    if (duties_.servePicture == nullptr) {
        return;
    }
    if (const std::optional<std::string> file = frontEnd_.takePictureRequest()) {
        duties_.servePicture(ctx_, *file);
    }
}

std::optional<std::string> WaitingKeyboard::takePictureRequest() {
    if (duties_.servePicture != nullptr) {
        return std::nullopt; // served after each poll
    }
    return frontEnd_.takePictureRequest();
}

} // namespace varnok

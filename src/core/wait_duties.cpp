#include "core/wait_duties.hpp"

#include "core/context.hpp"

namespace varnok {

void WaitingKeyboard::runDuties(WaitSpan span) {
    if (!begun_) {
        return;
    }
    lastRun_ = std::chrono::steady_clock::now();
    for (const WaitDuties::Duty duty : duties_.beforePoll) {
        duty(ctx_, span);
    }
}

bool WaitingKeyboard::busyDutiesDue() {
    return std::chrono::steady_clock::now() - lastRun_ >= busyGap;
}

Key WaitingKeyboard::readKey(KeyPoll poll) {
    begun_ = begun_ || poll.mode == InputMode::editor;
    if (poll.kind != Poll::busy || busyDutiesDue()) {
        runDuties(poll.kind == Poll::waitKey ? WaitSpan::untilKey : WaitSpan::brief);
    }
    Key key = frontEnd_.readKey(poll);
    if (!key.none()) {
        ctx_.titleStale = true; // only a key changes what the title shows
    }
    servePicture();
    return key;
}

void WaitingKeyboard::servePicture() {
    if (!begun_ || duties_.servePicture == nullptr) {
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

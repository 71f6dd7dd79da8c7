#pragma once
// The duties of every key wait: what the program does while it waits for a key, in every mode
// and from every key source (the recovery file, the window title and its unsaved mark, the
// printer's reports, the pictures asked for). Declared here, at the bottom, and filled by the
// program room, so that no room below it names the rooms that do them.
//
// Every key the editor reads through the context goes through one wait, the context's keyboard:
// it does the duties before it polls the front end's keyboard and serves a picture request after
// it, so a mode that reads keys in a loop of its own does them as the edit loop does.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "machine/keyboard.hpp"

namespace varnok {

struct Context;

// How long the wait may last once its duties are done.
enum class WaitSpan {
    brief,    // it comes back soon by itself: a blink, busy work, a script waiting on its pipe
    untilKey, // it may sleep until the next key, however long that is
};

struct WaitDuties {
    using Duty = void (*)(Context&, WaitSpan);
    using PictureDuty = void (*)(Context&, const std::string& file);
    std::vector<Duty> beforePoll; // in this order
    PictureDuty servePicture = nullptr;
};

// The keyboard as the editor reads it: the front end's, with the duties of the wait around each
// poll. The duties are the editor's: they begin with the edit loop's first poll, so the start-up
// questions neither title the window nor serve pictures.
class WaitingKeyboard : public Keyboard {
  public:
    // Busy work polls after every printed cell: there the duties and the picture are done at
    // most this often, and the clock is read only at every few busy polls, so that the work is
    // not slowed down.
    static constexpr auto busyGap = std::chrono::milliseconds(5);
    static constexpr int busyPollsPerClockRead = 16;

    WaitingKeyboard(Keyboard& frontEnd, Context& ctx) : frontEnd_(frontEnd), ctx_(ctx) {}

    void install(WaitDuties duties) { duties_ = std::move(duties); }
    // The duties now, for a key source that waits inside a poll (a script on a slow pipe).
    void runDuties(WaitSpan span);

    Key readKey(KeyPoll poll) override;
    // Without a picture duty the request stays with the front end, for whoever serves it.
    std::optional<std::string> takePictureRequest() override;

  private:
    bool busyDutiesDue();
    void servePicture();

    Keyboard& frontEnd_;
    Context& ctx_;
    WaitDuties duties_;
    bool begun_ = false;
    int busyPolls_ = 0; // since the clock was last read
    std::chrono::steady_clock::time_point lastBusyRun_{};
};

} // namespace varnok

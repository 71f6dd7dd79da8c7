#pragma once
// The pace of work that must be seen to move (the arc tool): each step ends a given time after
// the one before, so the time spent drawing is part of the step. A front end waits until the
// deadline; steps further apart than a little slack (a pause, a key) start a new pace.

#include <chrono>

namespace varnok::app {

class StepPace {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds slack{50};

    // When the step that starts now ends.
    Clock::time_point deadline(Clock::time_point now, std::chrono::microseconds step) {
        if (deadline_ + slack < now) {
            deadline_ = now;
        }
        deadline_ += step;
        return deadline_;
    }

  private:
    Clock::time_point deadline_{};
};

} // namespace varnok::app

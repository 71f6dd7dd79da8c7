// The arc tool as the window paces it: Ctrl-D draws a full circle in about 0.8 s and Ctrl-S, the
// slow circle that a key can stop, in about ten times as long, at every radius. Measured on the
// window's own step pace with a clock that jumps to each deadline, as a window waits for it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/step_pace.hpp"
#include "support/script_run.hpp"

namespace varnok {
namespace {

// A host that keeps the window's pace on a clock of its own.
class PacedHost : public test::FakeHost {
  public:
    void paceStep(std::chrono::microseconds step) override { now_ = pace_.deadline(now_, step); }
    double seconds() const {
        return std::chrono::duration<double>(now_ - app::StepPace::Clock::time_point{}).count();
    }

  private:
    app::StepPace pace_;
    app::StepPace::Clock::time_point now_{std::chrono::hours(1)};
};

// The circle tool with the centre marked and the cursor `radius` pixels to its right.
double circleSeconds(int radius, const char* drawKey) {
    std::string script = "Ctrl+B Ctrl+C Ctrl+M";
    for (int i = 2; i < radius; ++i) { // the mark moves the cursor two pixels on
        script += " Right";
    }
    script += std::string(" ") + drawKey + " wait";
    PacedHost host;
    const double before = host.seconds();
    test::ScriptRun run(script, host);
    return host.seconds() - before;
}

TEST(ArcPace, TheSlowCircleTakesTenTimesAsLongAsTheFullOne) {
    for (int radius : {3, 6, 20, 60}) {
        const double fast = circleSeconds(radius, "Ctrl+D");
        const double slow = circleSeconds(radius, "Ctrl+S");
        EXPECT_NEAR(fast, 0.8, 0.12) << "radius " << radius;
        EXPECT_NEAR(slow, 8.0, 1.2) << "radius " << radius;
        EXPECT_NEAR(slow / fast, 10.0, 1.0) << "radius " << radius;
    }
}

} // namespace
} // namespace varnok

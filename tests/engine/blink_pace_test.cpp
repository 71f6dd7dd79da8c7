#include "engine/blink_pace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok::app {
namespace {

struct PollStep {
    Poll kind;       // what the edit loop asks for: the phase its last pass drew
    std::string key; // what the poll gives
    bool waits;      // whether the poll may wait a phase
};

void expectPace(const std::vector<PollStep>& steps) {
    BlinkPace pace;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(pace.mayWait(steps[i].kind), steps[i].waits) << "poll " << i;
        pace.gave(steps[i].key);
    }
}

TEST(BlinkPace, IdleBlinkingWaitsInBothPhases) {
    expectPace({
        {Poll::blinkOff, "", false}, // nothing drawn yet: the first pass draws the cursor
        {Poll::blink, "", true},
        {Poll::blinkOff, "", true},
        {Poll::blink, "", true},
    });
}

TEST(BlinkPace, AfterAKeyThePollsGoOnUntilTheCursorIsDrawn) {
    expectPace({
        {Poll::blinkOff, "", false},
        {Poll::blink, "", true},
        // A key in the off phase: its pass draws the cursor, then takes it off again.
        {Poll::blinkOff, "a", true},
        {Poll::blink, "", false}, // the cell shows its glyph, not the cursor
        {Poll::blinkOff, "", false},
        {Poll::blink, "", true}, // the cursor stands at its new place
        // A key in the on phase: the pass after it draws the cursor at once.
        {Poll::blinkOff, "b", true},
        {Poll::blink, "", false},
        {Poll::blinkOff, "", false},
        {Poll::blink, "", true},
    });
}

TEST(BlinkPace, KeysInARowLeaveTheCursorShowingBetweenThem) {
    expectPace({
        {Poll::blinkOff, "", false},
        {Poll::blink, "x", true},
        {Poll::blinkOff, "", false},
        {Poll::blink, "y", true}, // the cursor was drawn: wait for the next key
        {Poll::blinkOff, "z", false},
        {Poll::blink, "", false},
        {Poll::blinkOff, "", false},
        {Poll::blink, "", true},
    });
}

} // namespace
} // namespace varnok::app

// A request to the scheduler that waits leaves the front end going: the caller's hook runs
// while the request is still out, the request's answer or failure comes back as it was, and
// without a hook the request runs at once on the caller's thread.

#include "print_targets/cups/waiting_request.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "print_targets/cups/cups_requests.hpp"

namespace varnok::cups {
namespace {

// The request answers only after the hook has run three times: it cannot end unless the hook
// runs while it waits.
TEST(WaitingRequest, TheFrontEndGoesOnWhileTheRequestWaits) {
    std::atomic<int> kept{0};
    const auto requester = std::this_thread::get_id();
    std::thread::id askedOn;
    const int answer = askWhileWaiting([&] { ++kept; },
                                       [&] {
                                           askedOn = std::this_thread::get_id();
                                           while (kept < 3) {
                                               std::this_thread::yield();
                                           }
                                           return 42;
                                       });
    EXPECT_EQ(answer, 42);
    EXPECT_GE(kept, 3);
    EXPECT_NE(askedOn, requester);
}

TEST(WaitingRequest, AFailureComesBackAsItWas) {
    std::atomic<int> kept{0};
    const auto silent = []() -> int { throw NoAnswer("the CUPS scheduler x did not answer"); };
    try {
        askWhileWaiting([&] { ++kept; }, silent);
        ADD_FAILURE() << "the failure was lost";
    } catch (const NoAnswer& failure) {
        EXPECT_STREQ(failure.what(), "the CUPS scheduler x did not answer");
    }
}

TEST(WaitingRequest, WithoutAFrontEndToKeepGoingTheRequestRunsAtOnce) {
    const auto requester = std::this_thread::get_id();
    const std::thread::id askedOn =
        askWhileWaiting(WhileWaiting{}, [] { return std::this_thread::get_id(); });
    EXPECT_EQ(askedOn, requester);
}

} // namespace
} // namespace varnok::cups

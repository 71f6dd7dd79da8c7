#pragma once
// The test variables: VARNOK_RECOVERY_INTERVAL_MS (how often, at most, the recovery file is
// written) and VARNOK_PRINTER_PATIENCE_MS (how long a headless run waits for a printer that
// takes nothing). Each is a whole number of milliseconds from 0 to a day, in plain decimal; an
// unset or empty variable is not given.

#include <chrono>
#include <optional>

namespace varnok::app {

inline constexpr long long longestTestWaitMs = 24LL * 60 * 60 * 1000;

struct TestSettings {
    std::optional<std::chrono::milliseconds> recoveryInterval;
    std::optional<std::chrono::milliseconds> printerPatience;
};

// From the environment. A value out of range, or one that is not plain decimal (-1, 1e9, 0x10),
// is a CommandLineError: the run must not start with a wrapped or cut value.
TestSettings readTestSettings();

} // namespace varnok::app

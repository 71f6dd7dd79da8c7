/*
 * Turns two environment variables into optional durations: a variable that is unset or empty gives
 * nothing, and text that is not a number in range throws before a setting is returned.
 */
#include "program/test_settings.hpp"

#include <cstdlib>
#include <string>

#include "program/command_line.hpp"
#include "services/number_text.hpp"

namespace varnok::app {

namespace {

std::optional<std::chrono::milliseconds> millisecondsVariable(const char* name) {
    // An empty value counts as unset, while "0" is a real setting of zero milliseconds; 86400000
    // is the largest accepted, and 86400001 throws.
    const char* text = std::getenv(name);
    if (text == nullptr || *text == 0) {
        return std::nullopt;
    }
    if (const std::optional<long long> ms = wholeNumberIn(text, 0, longestTestWaitMs)) {
        return std::chrono::milliseconds(*ms);
    }
    throw CommandLineError(std::string(name) + "=" + text + ": expected 0 to " +
                           std::to_string(longestTestWaitMs) + " milliseconds");
}

} // namespace

TestSettings readTestSettings() {
    // Both members have the same type and are filled by position, so a swapped order would still
    // compile.
    return {millisecondsVariable("VARNOK_RECOVERY_INTERVAL_MS"),
            millisecondsVariable("VARNOK_PRINTER_PATIENCE_MS")};
}

} // namespace varnok::app

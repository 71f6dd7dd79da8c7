#pragma once
// Which run of the program made a file: the process, when it started, and the boot it ran in.
// Temporary files carry it in their names, so that a later start can tell the leftovers of a
// run that is gone from the files of a run that still goes on (another copy on the same drives).

#include <optional>
#include <string>
#include <string_view>

namespace varnok {

struct RunIdentity {
    long process = 0;
    unsigned long long startTicks = 0; // since the boot, in the system's clock ticks
    std::string boot;                  // eight hex digits of the boot's identity

    friend bool operator==(const RunIdentity&, const RunIdentity&) = default;
};

// This run, or nothing where the system does not say (no /proc).
std::optional<RunIdentity> thisRun();

// "process-start-boot", and back; nothing for a text that is not one.
std::string runTag(const RunIdentity& run);
std::optional<RunIdentity> parseRunTag(std::string_view tag);

enum class RunState { alive, gone, unknown };
// Whether the run still goes on. Unknown when it ran in another boot than this one (or on
// another machine sharing the directory), or when the system does not say.
RunState runState(const RunIdentity& run, const std::optional<RunIdentity>& self);

} // namespace varnok

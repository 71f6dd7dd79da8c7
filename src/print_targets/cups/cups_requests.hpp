#pragma once
// The few IPP requests the CUPS printer target makes, through the CUPS client library on the
// scheduler it names (CUPS_SERVER, client.conf, or the local one). No shell and no command: the
// queue's name only ever travels as an IPP attribute or an escaped URI.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varnok::cups {

// The scheduler's default queue, or none.
std::optional<std::string> defaultQueue();

struct QueueState {
    bool found = false;
    bool stopped = false;
    bool acceptingJobs = false;
    std::string message; // the scheduler's words: why it is stopped, or why it was not found
};
QueueState queueState(const std::string& queue);

// Hands a PDF document over as one job and returns its number; nothing and the scheduler's
// reason in `why` where it refuses.
std::optional<int> printPdf(const std::string& queue, const std::string& title,
                            std::span<const std::uint8_t> pdf, std::string& why);

enum class JobEnd { running, completed, stopped, cancelled, aborted, unknown };
struct JobState {
    JobEnd end = JobEnd::unknown;
    std::string message;
};
JobState jobState(const std::string& queue, int job);

} // namespace varnok::cups

#pragma once
// The few IPP requests the CUPS printer target makes, through the CUPS client library on the
// scheduler it names (CUPS_SERVER, client.conf, or the local one). No shell and no command: the
// queue's name only ever travels as an IPP attribute or an escaped URI.
//
// Every request goes over a connection of its own with bounded waits (connect 5 s, then at most
// 10 s of silence while sending or waiting for the answer), never over the library's own default
// connection, whose waits are a minute and more; no request asks for a password.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace varnok::cups {

inline constexpr int connectMilliseconds = 5000;
inline constexpr int answerSeconds = 10;

// No answer came: the scheduler cannot be reached, fell silent, or hung up. The message says
// which ("the CUPS scheduler /run/cups/cups.sock did not answer within 10 seconds").
struct NoAnswer : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The scheduler's default queue, or none. Raises NoAnswer.
std::optional<std::string> defaultQueue();

struct QueueState {
    bool found = false;
    bool stopped = false;
    bool acceptingJobs = false;
    std::string message; // the scheduler's words: why it is stopped, or why it was not found
};
// Raises NoAnswer.
QueueState queueState(const std::string& queue);

// The paper a queue prints on by default, in points: its size and the margins it cannot print
// into (zero where the queue names none).
struct QueueMedia {
    std::string name; // the PWG name, "iso_a4_210x297mm"
    double width = 0;
    double height = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
// The queue's default media (media-col-default, or else media-default), or none where it names
// none CUPS knows. Raises NoAnswer.
std::optional<QueueMedia> queueMedia(const std::string& queue);

// Hands a PDF document over as one job and returns its number; nothing and the scheduler's
// reason in `why` where it refuses. A document laid on the queue's media is sent as it is
// (print-scaling none); one of the paper's own size is fitted to the sheet whole. Raises
// NoAnswer.
struct PdfJob {
    std::string title;
    std::span<const std::uint8_t> pdf;
    bool onQueueMedia = false;
};
std::optional<int> printPdf(const std::string& queue, const PdfJob& job, std::string& why);

// running: pending, held or processing; waiting: held by a stopped queue (the job's state
// stopped, or pending with the reason printer-stopped).
enum class JobEnd { running, waiting, completed, cancelled, aborted, unknown };
struct JobState {
    JobEnd end = JobEnd::unknown;
    std::string message;
};
// unknown only where the scheduler answers that it does not know the job. Raises NoAnswer.
JobState jobState(const std::string& queue, int job);

} // namespace varnok::cups

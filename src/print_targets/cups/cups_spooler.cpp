#include "print_targets/cups/cups_spooler.hpp"

#include <algorithm>

#include "machine/failure.hpp"
#include "pages/paper_pages.hpp"
#include "print_targets/cups/cups_requests.hpp"

namespace varnok::cups {

namespace {

constexpr std::string_view prefix = "cups";
// The scheduler is asked how jobs are doing at most this often, however often the loop looks.
constexpr auto lookInterval = std::chrono::milliseconds(250);
constexpr const char* jobTitle = "varnok drawing";

[[noreturn]] void failWith(int number, const std::string& detail) {
    throw Failure(number, detail + " (" + std::to_string(number) + ")");
}

// How a job ended, or nothing while it still runs.
std::optional<PrinterReport> reportOfEnd(const std::string& who, const JobState& state) {
    const std::string because = state.message.empty() ? "" : " (" + state.message + ")";
    switch (state.end) {
    case JobEnd::running:
        return std::nullopt;
    case JobEnd::completed:
        return PrinterReport{who + " printed", false};
    case JobEnd::stopped:
        // Held by a stopped queue: it prints once the queue is started again.
        return PrinterReport{who + " waits: the queue stopped" + because, false};
    case JobEnd::cancelled:
        return PrinterReport{who + " was cancelled" + because + ": device fault (25)", true};
    case JobEnd::aborted:
        return PrinterReport{who + " failed" + because + ": device fault (25)", true};
    case JobEnd::unknown:
        break;
    }
    return PrinterReport{who + " is no longer known" + because, false};
}

} // namespace

std::optional<std::string> queueOfTarget(std::string_view target) {
    if (target == prefix) {
        return std::string();
    }
    if (target.starts_with(prefix) && target.size() > prefix.size() &&
        target[prefix.size()] == ':') {
        return std::string(target.substr(prefix.size() + 1));
    }
    return std::nullopt;
}

bool isQueueName(std::string_view name) {
    return !name.empty() && name.size() < 128 && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > ' ' && u < 127 && c != '/' && c != '#' && c != '\\' && c != '\'' && c != '"';
    });
}

std::string CupsSpooler::whoseJob(const Pending& job) {
    return "CUPS queue \"" + job.queue + "\": job " + std::to_string(job.id);
}

CupsSpooler::CupsSpooler(std::string queue, WhileWaiting whileWaiting)
    : named_(std::move(queue)), whileWaiting_(std::move(whileWaiting)) {}

std::string CupsSpooler::label() const {
    return named_.empty() ? "the default CUPS queue" : "CUPS queue \"" + named_ + "\"";
}

std::string CupsSpooler::queueInUse() {
    if (!named_.empty()) {
        return named_;
    }
    std::optional<std::string> queue;
    try {
        queue = askWhileWaiting(whileWaiting_, defaultQueue);
    } catch (const NoAnswer& silence) {
        failWith(err::deviceTimeout, label() + ": " + silence.what() + ": device timeout");
    }
    if (!queue) {
        failWith(err::deviceTimeout, "there is no default CUPS queue; name one with "
                                     "--printer cups:QUEUE: device timeout");
    }
    return *queue;
}

void CupsSpooler::checkReady() {
    queue_ = queueInUse();
    const std::string who = "CUPS queue \"" + queue_ + "\"";
    QueueState state;
    try {
        state = askWhileWaiting(whileWaiting_, [this] { return queueState(queue_); });
    } catch (const NoAnswer& silence) {
        failWith(err::deviceTimeout, who + ": " + silence.what() + ": device timeout");
    }
    const std::string because = state.message.empty() ? "" : " (" + state.message + ")";
    if (!state.found) {
        failWith(err::deviceTimeout, who + " is not available" + because + ": device timeout");
    }
    if (state.stopped) {
        failWith(err::deviceTimeout, who + " is stopped" + because + ": device timeout");
    }
    if (!state.acceptingJobs) {
        failWith(err::deviceTimeout, who + " does not accept jobs" + because + ": device timeout");
    }
}

void CupsSpooler::submit(std::span<const std::uint8_t> job) {
    // Read as the print preview reads a printer file, so the page is the preview's page.
    const std::vector<std::uint8_t> pdf = printerStreamAsPdf(job);
    std::string why;
    std::optional<int> id;
    const std::string who = "CUPS queue \"" + queue_ + "\"";
    try {
        id = askWhileWaiting(whileWaiting_, [&] { return printPdf(queue_, jobTitle, pdf, why); });
    } catch (const NoAnswer& silence) {
        // Not a refusal: nobody answered, as with a printer that is switched off.
        failWith(err::deviceTimeout, who + ": " + silence.what() + ": device timeout");
    }
    if (!id) {
        failWith(err::deviceFault, who + " refused the job: " + why + ": device fault");
    }
    pending_.push_back({queue_, *id});
}

std::vector<PrinterReport> CupsSpooler::serviceJobs() {
    std::vector<PrinterReport> reports;
    const auto now = std::chrono::steady_clock::now();
    if (pending_.empty() || now - lastLook_ < lookInterval) {
        return reports;
    }
    lastLook_ = now;
    for (auto it = pending_.begin(); it != pending_.end();) {
        JobState state;
        try {
            state = askWhileWaiting(whileWaiting_, [&] { return jobState(it->queue, it->id); });
        } catch (const NoAnswer& silence) {
            // Asking again would hold the editor up as long at every look: the jobs are given
            // up, each with the reason.
            for (const Pending& job : pending_) {
                reports.push_back({whoseJob(job) + ": " + silence.what() +
                                       "; how it ends is not followed: device timeout (24)",
                                   true});
            }
            pending_.clear();
            return reports;
        }
        if (auto report = reportOfEnd(whoseJob(*it), state)) {
            reports.push_back(std::move(*report));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return reports;
}

} // namespace varnok::cups

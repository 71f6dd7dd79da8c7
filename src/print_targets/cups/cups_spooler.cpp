#include "print_targets/cups/cups_spooler.hpp"

#include <algorithm>

#include "machine/failure.hpp"
#include "pages/paper_pages.hpp"
#include "print_preview/print_jobs.hpp"
#include "print_preview/print_preview.hpp"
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

CupsSpooler::CupsSpooler(std::string queue) : named_(std::move(queue)) {}

std::string CupsSpooler::label() const {
    return named_.empty() ? "the default CUPS queue" : "CUPS queue \"" + named_ + "\"";
}

std::string CupsSpooler::queueInUse() {
    if (!named_.empty()) {
        return named_;
    }
    const auto queue = defaultQueue();
    if (!queue) {
        failWith(err::deviceTimeout, "there is no default CUPS queue; name one with "
                                     "--printer cups:QUEUE: device timeout");
    }
    return *queue;
}

void CupsSpooler::checkReady() {
    queue_ = queueInUse();
    const QueueState state = queueState(queue_);
    const std::string who = "CUPS queue \"" + queue_ + "\"";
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
    const std::vector<std::uint8_t> pdf = printedPapersAsPdf(printedJobs(job));
    std::string why;
    const auto id = printPdf(queue_, jobTitle, pdf, why);
    if (!id) {
        failWith(err::deviceFault,
                 "CUPS queue \"" + queue_ + "\" refused the job: " + why + ": device fault");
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
        const JobState state = jobState(it->queue, it->id);
        const std::string who =
            "CUPS queue \"" + it->queue + "\": job " + std::to_string(it->id) + " ";
        const std::string because = state.message.empty() ? "" : " (" + state.message + ")";
        switch (state.end) {
        case JobEnd::running:
            ++it;
            continue;
        case JobEnd::completed:
            reports.push_back({who + "printed", false});
            break;
        case JobEnd::stopped:
            // Held by a stopped queue: it prints once the queue is started again.
            reports.push_back({who + "waits: the queue stopped" + because, false});
            break;
        case JobEnd::cancelled:
            reports.push_back({who + "was cancelled" + because + ": device fault (25)", true});
            break;
        case JobEnd::aborted:
            reports.push_back({who + "failed" + because + ": device fault (25)", true});
            break;
        case JobEnd::unknown:
            reports.push_back({who + "is no longer known" + because, false});
            break;
        }
        it = pending_.erase(it);
    }
    return reports;
}

} // namespace varnok::cups

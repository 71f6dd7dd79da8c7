#include "print_targets/cups/cups_spooler.hpp"

#include "machine/failure.hpp"
#include "pages/paper_pages.hpp"
#include "print_targets/cups/cups_requests.hpp"
#include "print_targets/cups/queue_names.hpp"

namespace varnok::cups {

namespace {

// The scheduler is asked how jobs are doing at most this often, however often the loop looks.
constexpr auto lookInterval = std::chrono::milliseconds(250);
// After a look that got no answer: each look at a silent scheduler holds the caller up to the
// request's bound, so they come seldom.
constexpr auto silentLookInterval = std::chrono::seconds(5);
// The eight-pin printer's paper, as the print preview's.
constexpr double paperWidthInches = 8.5;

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
    case JobEnd::waiting:
        break; // told once by the caller, and followed on
    case JobEnd::cancelled:
        return PrinterReport{who + " was cancelled" + because + ": device fault (25)", true};
    case JobEnd::aborted:
        return PrinterReport{who + " failed" + because + ": device fault (25)", true};
    case JobEnd::unknown:
        break;
    }
    return PrinterReport{who + " is no longer known" + because, false};
}

// Where the queue names no margins, the export's own keep the drawing off the sheet's edge.
Sheet sheetOf(const std::optional<QueueMedia>& media) {
    if (!media) {
        return {};
    }
    Sheet sheet{media->width, media->height, media->left, media->top, media->right, media->bottom};
    if (sheet.left + sheet.top + sheet.right + sheet.bottom <= 0) {
        sheet.left = sheet.top = sheet.right = sheet.bottom =
            defaultMarginMillimetres * pointsPerMillimetre;
    }
    return sheet;
}

} // namespace

std::string CupsSpooler::whoseJob(const Pending& job) {
    return "CUPS queue \"" + job.queue + "\": job " + std::to_string(job.id);
}

CupsSpooler::CupsSpooler(std::string queue, WhileWaiting whileWaiting)
    : named_(std::move(queue)), whileWaiting_(std::move(whileWaiting)) {}

std::string CupsSpooler::label() const {
    return queueLabel(named_);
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
    try {
        media_ = askWhileWaiting(whileWaiting_, [this] { return queueMedia(queue_); });
    } catch (const NoAnswer& silence) {
        failWith(err::deviceTimeout, who + ": " + silence.what() + ": device timeout");
    }
}

void CupsSpooler::submit(std::span<const std::uint8_t> job) {
    // Read as the print preview reads a printer file, so the page is the preview's page laid on
    // the queue's paper (varnok-print-preview --page), each dot black for the printer.
    PaperLayout layout{.sheet = std::nullopt, .ink = Ink::black};
    if (media_) {
        layout.sheet = sheetOf(media_);
    }
    std::vector<std::uint8_t> pdf = printerStreamAsPdf(job, paperWidthInches, layout);
    dropTransparencyGroups(pdf);
    std::string why;
    std::optional<int> id;
    const std::string who = "CUPS queue \"" + queue_ + "\"";
    const PdfJob pdfJob{paperTitle, pdf, media_.has_value()};
    try {
        id = askWhileWaiting(whileWaiting_, [&] { return printPdf(queue_, pdfJob, why); });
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
    if (pending_.empty() || now < nextLook_) {
        return reports;
    }
    nextLook_ = now + lookInterval;
    lastSilence_.clear();
    for (auto it = pending_.begin(); it != pending_.end();) {
        JobState state;
        try {
            state = askWhileWaiting(whileWaiting_, [&] { return jobState(it->queue, it->id); });
        } catch (const NoAnswer& silence) {
            // The job is still the scheduler's: asked again at the next look, when it may be
            // back. The rest wait for that look too, so a silent scheduler costs one wait a look.
            lastSilence_ = silence.what();
            nextLook_ = std::chrono::steady_clock::now() + silentLookInterval;
            return reports;
        }
        if (state.end == JobEnd::waiting) {
            if (!it->toldWaiting) {
                const std::string because = state.message.empty() ? "" : " (" + state.message + ")";
                reports.push_back({whoseJob(*it) + " waits: the queue stopped" + because, false});
                it->toldWaiting = true;
            }
            ++it;
            continue;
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

std::vector<PrinterReport> CupsSpooler::abandonJobs() {
    std::vector<PrinterReport> reports;
    const std::string because = lastSilence_.empty() ? "" : " (" + lastSilence_ + ")";
    for (const Pending& job : pending_) {
        reports.push_back({whoseJob(job) + (job.toldWaiting ? " still waits" : " has not ended") +
                               " as the program ends" + because + ": device timeout (24)",
                           true});
    }
    pending_.clear();
    return reports;
}

} // namespace varnok::cups

#pragma once
// The printer target "cups" or "cups:QUEUE": each print job is read as the eight-pin printer
// would print it, drawn as a PDF page of the paper's true size and handed to CUPS. A queue that
// is missing, stopped or not accepting jobs is a printer that is not ready (24); a job CUPS
// refuses is a device fault (25). A scheduler that cannot be reached, falls silent or hangs up is
// a printer that is not ready (24), found out within the bounds of cups_requests.hpp. Each page is
// laid on the queue's paper (its default media) whole. How a job ends in CUPS is reported later,
// from the edit loop; a status request that gets no answer is asked again at the next look.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print_targets/cups/cups_requests.hpp"
#include "print_targets/cups/queue_names.hpp"
#include "print_targets/cups/waiting_request.hpp"
#include "services/printer.hpp"

namespace varnok::cups {

class CupsSpooler : public JobSpooler {
  public:
    // An empty queue is the default queue. whileWaiting keeps the front end going while a request
    // waits for the scheduler.
    explicit CupsSpooler(std::string queue, WhileWaiting whileWaiting = {});
    std::string label() const override;
    void checkReady() override;
    void submit(std::span<const std::uint8_t> job) override;
    std::size_t pendingJobs() const override { return pending_.size(); }
    std::vector<PrinterReport> serviceJobs() override;
    std::vector<PrinterReport> abandonJobs() override;

  private:
    std::string queueInUse();

    struct Pending {
        std::string queue;
        int id;
        bool toldWaiting = false; // its stopped queue reported already
    };
    static std::string whoseJob(const Pending& job);
    std::string named_;
    WhileWaiting whileWaiting_;
    std::string queue_;               // the queue of the job in hand
    std::optional<QueueMedia> media_; // that queue's paper
    std::vector<Pending> pending_;
    std::chrono::steady_clock::time_point nextLook_{};
    std::string lastSilence_; // why the last look got no answer
};

} // namespace varnok::cups

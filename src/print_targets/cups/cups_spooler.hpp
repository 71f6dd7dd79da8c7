#pragma once
// The printer target "cups" or "cups:QUEUE": each print job is read as the eight-pin printer
// would print it, drawn as a PDF page of the paper's true size and handed to CUPS. A queue that
// is missing, stopped or not accepting jobs is a printer that is not ready (24); a job CUPS
// refuses is a device fault (25). A scheduler that cannot be reached, falls silent or hangs up is
// a printer that is not ready (24), found out within the bounds of cups_requests.hpp. How a job
// ends in CUPS is reported later, from the edit loop.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print_targets/cups/waiting_request.hpp"
#include "services/printer.hpp"

namespace varnok::cups {

// The queue a printer target names: "cups" the default queue (an empty name), "cups:QUEUE" that
// one; anything else names no queue.
std::optional<std::string> queueOfTarget(std::string_view target);
// Whether CUPS could take the name: printable, without blanks, "/", "#", "\\" or quotes.
bool isQueueName(std::string_view name);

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

  private:
    std::string queueInUse();

    struct Pending {
        std::string queue;
        int id;
    };
    static std::string whoseJob(const Pending& job);
    std::string named_;
    WhileWaiting whileWaiting_;
    std::string queue_; // the queue of the job in hand
    std::vector<Pending> pending_;
    std::chrono::steady_clock::time_point lastLook_{};
};

} // namespace varnok::cups

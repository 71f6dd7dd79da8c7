/*
 * Turns the text of a printer target into a PrinterTarget and refuses CUPS targets that cannot be
 * used. With VARNOK_PDF defined, a CUPS target carries a spooler that forwards to the module's
 * own, which it creates at the first checkReady or submit. Without it, the check refuses CUPS
 * targets. printerTargetNamed validates nothing itself, so checkPrinterTarget belongs before it.
 */
#include "print_targets/printer_target.hpp"

#include <memory>

#ifdef VARNOK_PDF
#include "machine/failure.hpp"
#include "print_targets/cups/queue_names.hpp"
#include "print_targets/documents_loader.hpp"
#endif

namespace varnok::app {

// Spelled out here because queue_names.hpp is included only with VARNOK_PDF, while this function
// is built either way. It must accept the same forms as queueOfTarget; a file named "cups.bin" is
// not one.
bool namesCups(const std::string& printer) {
    return printer == "cups" || printer.starts_with("cups:");
}

#ifdef VARNOK_PDF

namespace {

// The CUPS spooler, made by the documents module when a job is first checked or sent: until then
// the program maps neither the module nor CUPS. A module that cannot be opened leaves the
// printer not ready, saying why.
class SpoolerOnDemand : public JobSpooler {
  public:
    SpoolerOnDemand(std::string queue, std::function<void()> whileWaiting)
        : queue_(std::move(queue)), whileWaiting_(std::move(whileWaiting)) {}
    std::string label() const override { return cups::queueLabel(queue_); }
    void checkReady() override { spooler().checkReady(); }
    void submit(std::span<const std::uint8_t> job) override { spooler().submit(job); }
    // Asking for the count must not load the module. Where no spooler was made no job was sent, so
    // zero is exact.
    std::size_t pendingJobs() const override { return made_ ? made_->pendingJobs() : 0; }
    std::vector<PrinterReport> serviceJobs() override {
        return made_ ? made_->serviceJobs() : std::vector<PrinterReport>{};
    }
    std::vector<PrinterReport> abandonJobs() override {
        return made_ ? made_->abandonJobs() : std::vector<PrinterReport>{};
    }

  private:
    // made_ is set only on success, so after a failure the next check or submit tries to open the
    // module again. whileWaiting_ is passed as a copy to be there for that retry.
    JobSpooler& spooler() {
        if (!made_) {
            try {
                made_ = documentsModule().cupsSpooler(queue_, whileWaiting_);
            } catch (const DocumentsUnavailable& error) {
                throw Failure(err::deviceTimeout, label() + ": " + error.what() +
                                                      ": device timeout (" +
                                                      std::to_string(err::deviceTimeout) + ")");
            }
        }
        return *made_;
    }

    std::string queue_;
    std::function<void()> whileWaiting_;
    std::unique_ptr<JobSpooler> made_;
};

} // namespace

bool cupsBuilt() {
    return true;
}

void checkPrinterTarget(const std::string& printer) {
    const auto queue = cups::queueOfTarget(printer);
    // An empty name passes here, since plain "cups" means the default queue; "cups:" is caught by
    // the next test.
    if (queue && !queue->empty() && !cups::isQueueName(*queue)) {
        throw PrinterTargetError("--printer " + printer +
                                 ": a CUPS queue name has no blanks, /, #, \\ or quotes");
    }
    if (queue && printer.ends_with(':')) {
        throw PrinterTargetError("--printer " + printer + ": no queue after cups:");
    }
}

PrinterTarget printerTargetNamed(const std::string& printer, std::function<void()> whileWaiting) {
    PrinterTarget target{printer};
    if (const auto queue = cups::queueOfTarget(printer)) {
        // Only the wrapper is made now, so this cannot fail for want of the module. Other targets
        // leave with their text alone.
        target.spooler = std::make_shared<SpoolerOnDemand>(*queue, std::move(whileWaiting));
    }
    return target;
}

#else

bool cupsBuilt() {
    return false;
}

void checkPrinterTarget(const std::string& printer) {
    if (namesCups(printer)) {
        throw PrinterTargetError("--printer " + printer + ": this build cannot print through CUPS");
    }
}

PrinterTarget printerTargetNamed(const std::string& printer, std::function<void()> whileWaiting) {
    (void)whileWaiting;
    return PrinterTarget{printer};
}

#endif

} // namespace varnok::app

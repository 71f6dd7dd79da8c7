#pragma once
// The printer port as a raw byte channel: every byte passes unchanged, nothing is inserted.
// A job runs from openPrinter to closePrinter. The channel never makes the editor wait for the
// printer: bytes are queued and handed over whenever the target takes them, and a command that
// still runs (or still has bytes to take) at the end of its job is looked after in the background.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnok {

// How a print job that ran on in the background ended.
struct PrinterReport {
    std::string line;
    bool failed = false;
};

// A printer that takes each job whole, as a print spooler does: the channel gathers the bytes of
// a job and hands them over at its end. Failures are raised as the channel's are, with a detail.
class JobSpooler {
  public:
    virtual ~JobSpooler() = default;
    // What the user calls it, for reports ("CUPS queue \"office\"").
    virtual std::string label() const = 0;
    // At the start of a job: fails with 24 (not ready) when the spooler would not print it.
    virtual void checkReady() = 0;
    // At the end of a job: hands it over, or fails (25) when the spooler refuses it.
    virtual void submit(std::span<const std::uint8_t> job) = 0;
    // Jobs handed over whose end is not known yet, and a line for each that ended since the last
    // call (how it ended). Never waits long.
    virtual std::size_t pendingJobs() const = 0;
    virtual std::vector<PrinterReport> serviceJobs() = 0;
    // The program ends: a failure line for each job whose end is still not known, which is no
    // longer followed.
    virtual std::vector<PrinterReport> abandonJobs() { return {}; }
};

// A file that every job is appended to (paper does not rewind), or "|command": each job is piped
// into the command, run by /bin/sh, or a spooler. An empty destination without a spooler is a
// printer that is never ready.
struct PrinterTarget {
    std::string destination;
    // A file target named by the user may be a link (to a device, say); the default file in
    // drive A is never written through one.
    bool followLinks = true;
    std::shared_ptr<JobSpooler> spooler{};
};

// The target named on the command line, or, when none was named (an empty destination), the file
// LPT1.BIN in drive A's directory.
PrinterTarget printerTargetOrDefault(PrinterTarget named,
                                     const std::optional<std::filesystem::path>& driveA);

// Failures: a target that cannot be opened is not ready (24); a failed write, or a command that
// ends with a non-zero status, is a device fault (25); a full disk under a file target is out of
// paper (27). A write to a channel that is not open fails with 52. Failures carry a detail line
// naming the target and the system's reason.
//
// When failures show: bytes are handed to the target at the first write of a job, at every write
// with a line end, whenever a kilobyte has gathered, while waitForPrinter waits, and at the end
// of the job; a write failure is raised there. After it every further write of the job fails the
// same way without writing.
class PrinterChannel {
  public:
    explicit PrinterChannel(PrinterTarget target);
    // Commands still running are left to finish on their own if they have taken the whole job,
    // and stopped if they have not (a cut job would only waste paper); standard error says which.
    ~PrinterChannel();
    PrinterChannel(const PrinterChannel&) = delete;
    PrinterChannel& operator=(const PrinterChannel&) = delete;

    void openPrinter();
    // Queues the bytes; lineEnd adds 13, 10. Never waits for the target.
    void printerWrite(std::span<const std::uint8_t> bytes, bool lineEnd);
    // Ends the job. A command that has read the whole job is given a moment to exit, so that its
    // status is reported here; one that has not, or that runs on, continues in the background.
    // After a write of the job failed (already reported), closing only cleans up.
    void closePrinter();
    bool isOpen() const;

    // Whether the job has gathered more bytes than the target has taken, so that whoever produces
    // them should wait (waitForPrinter) before adding more. A job is paced by its printer that
    // way, while the keyboard can still be read between the waits.
    bool backlogged() const;
    // Waits at most the given time for the target to take bytes, and hands them over; a failure
    // is raised as by printerWrite.
    void waitForPrinter(std::chrono::milliseconds most);
    // The job is being cut short (Esc): what is still sent is queued without waiting for the
    // target, so its end comes at once; backlogged() is false for the rest of the job.
    void stopPacing();

    // Feeds the background jobs what their targets will take and collects those that ended: one
    // line each saying how ("... exited with status 1: device fault (25)"). Never waits.
    std::vector<PrinterReport> serviceBackgroundJobs();
    std::size_t backgroundJobCount() const;
    // The jobs handed to a spooler whose end is not known yet.
    std::size_t spooledJobCount() const;
    // Stops following them, with a failure line for each (JobSpooler::abandonJobs).
    std::vector<PrinterReport> abandonSpooledJobs();

    // How long closePrinter waits for a command that has read everything to exit.
    void setExitWait(std::chrono::milliseconds wait) { exitWait_ = wait; }

    // How long a job may wait in waitForPrinter for a target that takes nothing before it fails
    // as not ready (24, "took nothing for ..."); a command is then stopped, since it has not
    // taken its job. For runs that nobody watches; by default a job waits for ever, and the
    // user at the keyboard decides (Esc).
    void setPatience(std::optional<std::chrono::milliseconds> patience) { patience_ = patience; }
    // The clock that patience is measured by; a test gives one of its own.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // How many jobs ran out of patience.
    int timedOutJobs() const { return timedOutJobs_; }

    const PrinterTarget& target() const { return target_; }

    struct Job;

  private:
    void handOverOrFail();
    bool handOverRest();
    void holdPipeSignal();
    void takeBackPipeSignal() const;
    void releasePipeSignalWhenIdle();
    void checkPatience();

    PrinterTarget target_;
    std::unique_ptr<Job> job_;
    std::vector<std::unique_ptr<Job>> background_;
    std::chrono::milliseconds exitWait_{2000};
    std::optional<std::chrono::milliseconds> patience_;
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    int timedOutJobs_ = 0;
    bool pipeSignalHeld_ = false;
    bool pipeSignalWasPending_ = false;
    bool pipeSignalWasBlocked_ = false;
};

} // namespace varnok

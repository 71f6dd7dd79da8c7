#pragma once
// The printer port as a raw byte channel: every byte passes unchanged, nothing is inserted.
// A job runs from openPrinter to closePrinter.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace varnok {

// A file that every job is appended to (paper does not rewind), or "|command": each job is piped
// into the command, run by /bin/sh. An empty destination is a printer that is never ready.
struct PrinterTarget {
    std::string destination;
};

// The target named on the command line, or, when none was named (an empty destination), the file
// LPT1.BIN in drive A's directory.
PrinterTarget printerTargetOrDefault(PrinterTarget named,
                                     const std::optional<std::filesystem::path>& driveA);

// Failures: a target that cannot be opened is not ready (24); a failed write, or a command that
// ends with a non-zero status, is a device fault (25); a full disk under a file target is out of
// paper (27). A write to a channel that is not open fails with 52.
class PrinterChannel {
  public:
    explicit PrinterChannel(PrinterTarget target);
    ~PrinterChannel();
    PrinterChannel(const PrinterChannel&) = delete;
    PrinterChannel& operator=(const PrinterChannel&) = delete;

    void openPrinter();
    // Hands the bytes to the printer before it returns; lineEnd adds 13, 10.
    void printerWrite(std::span<const std::uint8_t> bytes, bool lineEnd);
    // Ends the job. After a write of the job failed (already reported), closing only cleans up.
    void closePrinter();
    bool isOpen() const;

    const PrinterTarget& target() const { return target_; }

  private:
    struct Job;
    PrinterTarget target_;
    std::unique_ptr<Job> job_;
};

} // namespace varnok

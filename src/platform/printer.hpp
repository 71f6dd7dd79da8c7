#pragma once
// The printer port as a raw byte channel: every byte passes unchanged, nothing is inserted.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace varnok {

// A file that every job is appended to, or "|command" that each job is piped into.
struct PrinterTarget {
    std::string spec;
};

class PrinterChannel {
  public:
    explicit PrinterChannel(PrinterTarget target);
    ~PrinterChannel();
    PrinterChannel(const PrinterChannel&) = delete;
    PrinterChannel& operator=(const PrinterChannel&) = delete;

    void openPrinter();
    // Hands the bytes to the printer; lineEnd adds 13, 10.
    void printerWrite(std::span<const std::uint8_t> bytes, bool lineEnd);
    void closePrinter();
    bool isOpen() const;

  private:
    struct Job;
    PrinterTarget target_;
    std::unique_ptr<Job> job_;
};

} // namespace varnok

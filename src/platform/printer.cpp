#include "platform/printer.hpp"

#include "platform/failure.hpp"

namespace varnok {

// Placeholder until the printer channel is built: the printer is never ready.
struct PrinterChannel::Job {};

PrinterChannel::PrinterChannel(PrinterTarget target) : target_(std::move(target)) {}
PrinterChannel::~PrinterChannel() = default;
void PrinterChannel::openPrinter() { fail(err::deviceTimeout); }
void PrinterChannel::printerWrite(std::span<const std::uint8_t>, bool) { fail(err::deviceTimeout); }
void PrinterChannel::closePrinter() {}
bool PrinterChannel::isOpen() const { return false; }

} // namespace varnok

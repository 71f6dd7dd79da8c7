#pragma once
// The printer target of the command line: a file, |COMMAND, or "cups" / "cups:QUEUE" where the
// build prints through CUPS.

#include <functional>
#include <stdexcept>
#include <string>

#include "services/printer.hpp"

namespace varnok::app {

// A printer target this build or CUPS cannot take.
struct PrinterTargetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool cupsBuilt();
// Whether the text names a CUPS target, built or not.
bool namesCups(const std::string& printer);
// Raises PrinterTargetError for a CUPS target this build or CUPS cannot take.
void checkPrinterTarget(const std::string& printer);
// whileWaiting keeps the front end going while a spooler's request waits (a window's pace step,
// so that it keeps drawing); none for a headless run.
PrinterTarget printerTargetNamed(const std::string& printer,
                                 std::function<void()> whileWaiting = {});

} // namespace varnok::app

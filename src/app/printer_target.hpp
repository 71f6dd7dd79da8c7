#pragma once
// The printer target of the command line: a file, |COMMAND, or "cups" / "cups:QUEUE" where the
// build prints through CUPS.

#include <string>

#include "platform/printer.hpp"

namespace varnok::app {

bool cupsBuilt();
// Whether the text names a CUPS target, built or not.
bool namesCups(const std::string& printer);
// Raises CommandLineError for a CUPS target this build or CUPS cannot take.
void checkPrinterTarget(const std::string& printer);
PrinterTarget printerTargetNamed(const std::string& printer);

} // namespace varnok::app

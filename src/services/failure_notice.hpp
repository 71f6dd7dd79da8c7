#pragma once
// Lines for the user outside the emulated screen, on standard error and in the host: failures
// that the program survives but the user must hear of (a save, a load, a picture or the
// recovery file that could not be written, a printer job that failed), and plain notices. On
// standard error every line is made safe for a terminal (terminalSafe): names in it may come
// from files.

#include <string>

#include "machine/keyboard.hpp"

namespace varnok {

// Writes the line to standard error and hands it to the host as a failure notice, which a
// headless run counts for its exit code.
void reportFailureNotice(Host& host, const std::string& line);
// Writes the line to standard error and hands it to the host as a notice.
void reportNotice(Host& host, const std::string& line);
// "varnok: LINE" and a line end, made safe for a terminal.
std::string errorLine(const std::string& line);

} // namespace varnok

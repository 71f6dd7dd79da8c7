/*
 * Sends a line two ways: first to standard error, prefixed and made terminal-safe, then to the
 * host, which gets it without prefix or change.
 */
#include "services/failure_notice.hpp"

#include "services/plain_io.hpp"
#include "services/terminal_text.hpp"

namespace varnok {

std::string errorLine(const std::string& line) {
    return "varnok: " + terminalSafe(line) + "\n";
}

void reportFailureNotice(Host& host, const std::string& line) {
    writeStandardError(errorLine(line));
    host.showFailureNotice(line);
}

void reportNotice(Host& host, const std::string& line) {
    writeStandardError(errorLine(line));
    host.showNotice(line);
}

} // namespace varnok

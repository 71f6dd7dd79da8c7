#pragma once
// Failures that the program survives but the user must hear of: a picture or the recovery file
// that could not be written, a printer job that failed in the background.

#include <string>

#include "machine/keyboard.hpp"

namespace varnok {

// Writes the line to standard error and hands it to the host as a failure notice.
void reportFailureNotice(Host& host, const std::string& line);

} // namespace varnok

#include "services/failure_notice.hpp"

#include <iostream>

namespace varnok {

void reportFailureNotice(Host& host, const std::string& line) {
    std::cerr << "varnok: " << line << "\n";
    host.showFailureNotice(line);
}

} // namespace varnok

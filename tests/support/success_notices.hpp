#pragma once
// Whether the notices tell of a file written, read or sent, for tests of operations that must
// tell one only when they succeed (a failure's notice tells what failed).

#include <string>
#include <vector>

namespace varnok::test {

inline bool tellsSuccess(const std::vector<std::string>& notices) {
    for (const std::string& notice : notices) {
        for (const char* start : {"saved ", "loaded ", "wrote ", "sent "}) {
            if (notice.rfind(start, 0) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace varnok::test

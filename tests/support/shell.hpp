#pragma once
// Running the program through the shell in tests: a word quoted so the shell passes it as it is.

#include <string>

namespace varnok::test {

inline std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

} // namespace varnok::test

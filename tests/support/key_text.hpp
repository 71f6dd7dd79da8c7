#pragma once
// Key texts written by their codes, for tables of what the keyboard model gives.

#include <string>

namespace varnok::test {

// An extended key: NUL and its scan code.
inline std::string nul(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}
// A key with a character code.
inline std::string ch(int code) {
    return std::string(1, static_cast<char>(code));
}

} // namespace varnok::test

#include "services/number_text.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace varnok {

namespace {

// from_chars takes a leading minus and no plus or space; a digit must follow the minus.
bool startsWithDigit(std::string_view text) {
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    return first < text.size() && std::isdigit(static_cast<unsigned char>(text[first])) != 0;
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
        ++end;
    }
    return end - at;
}

// -?D+(.D*)?([eE][+-]?D+)? with D a decimal digit.
bool plainDecimal(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digitsFrom(text, at);
    if (whole == 0) {
        return false;
    }
    at += whole;
    if (at < text.size() && text[at] == '.') {
        at += 1 + digitsFrom(text, at + 1);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    return at == text.size();
}

} // namespace

std::optional<long long> wholeNumberIn(std::string_view text, long long low, long long high) {
    if (!startsWithDigit(text)) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> decimalIn(std::string_view text, double low, double high) {
    if (!plainDecimal(text)) {
        return std::nullopt;
    }
    // Checked above, the text is one strtod reads whole; strtod, since not every C++ library
    // the program builds with reads doubles with from_chars.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!(value >= low) || !(value <= high)) {
        return std::nullopt;
    }
    return value;
}

} // namespace varnok

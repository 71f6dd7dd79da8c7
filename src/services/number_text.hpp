#pragma once
// Numbers typed by the user outside the editor (option values, the test variables): the whole
// text is the number, in plain decimal, within its range. An empty text, a sign where none is
// expected, trailing text, a hexadecimal prefix or a value out of range is no number, so that
// "0x10" never means 16 and "1e9" never means 1.

#include <optional>
#include <string_view>

namespace varnok {

// Decimal digits with an optional leading minus.
std::optional<long long> wholeNumberIn(std::string_view text, long long low, long long high);
// A decimal number (digits, an optional fraction and exponent) with an optional leading minus;
// never "nan" or "inf".
std::optional<double> decimalIn(std::string_view text, double low, double high);

} // namespace varnok

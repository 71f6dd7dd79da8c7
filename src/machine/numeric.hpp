#pragma once
// The integer rules every computation follows: 16-bit signed integers that wrap, reals rounded
// half to even, table indices checked before anything is touched.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "machine/failure.hpp"

namespace varnok {

using Int = std::int16_t;

// Wraps any integer into the 16-bit signed range, as integer arithmetic does.
constexpr Int wrap16(long long value) {
    return static_cast<Int>(static_cast<std::uint16_t>(value));
}
constexpr Int add16(Int a, Int b) {
    return wrap16(static_cast<long long>(a) + b);
}
constexpr Int sub16(Int a, Int b) {
    return wrap16(static_cast<long long>(a) - b);
}
constexpr Int mul16(Int a, Int b) {
    return wrap16(static_cast<long long>(a) * b);
}

// Real to integer: nearest, ties to even; outside -32768..32767 fails with error 6.
Int roundToInt(double real);
// Rounds a real half to even without the 16-bit range check (for values that are wider).
long long roundHalfEven(double real);
// The integer part of a real is its floor; outside -32768..32767 fails with error 6.
Int floorToInt(double real);
// Real division in single precision, as the arc tool computes; a zero divisor fails with
// error 11.
float divideSingle(float dividend, float divisor);
// A character code or byte value: outside 0..255 fails with error 5.
std::uint8_t toByte(long long value);

// Index check for a table declared low..high: outside fails with error 9 and touches nothing.
inline void checkIndex(long long index, long long low, long long high) {
    if (index < low || index > high) {
        fail(err::subscriptOutOfRange);
    }
}

template <typename T, std::size_t N> T& element(std::array<T, N>& table, long long index) {
    checkIndex(index, 0, static_cast<long long>(N) - 1);
    return table[static_cast<std::size_t>(index)];
}
template <typename T, std::size_t N>
const T& element(const std::array<T, N>& table, long long index) {
    checkIndex(index, 0, static_cast<long long>(N) - 1);
    return table[static_cast<std::size_t>(index)];
}

} // namespace varnok

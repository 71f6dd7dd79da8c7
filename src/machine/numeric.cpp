/*
 * Narrows reals and wide integers, checking the range before each cast; the code relies on fail
 * not returning. The real-to-Int conversions go through roundHalfEven, so they share its tie rule
 * and overflow error.
 */
#include "machine/numeric.hpp"

#include <cmath>
#include <limits>

namespace varnok {

long long roundHalfEven(double real) {
    if (!std::isfinite(real)) {
        fail(err::overflow);
    }
    const double nearest = std::nearbyint(real); // default rounding mode: ties to even
    // The limit lies just inside the long long range, about 9.22e18, so the cast below stays
    // defined.
    if (nearest < -9.2e18 || nearest > 9.2e18) {
        fail(err::overflow);
    }
    return static_cast<long long>(nearest);
}

Int roundToInt(double real) {
    const long long value = roundHalfEven(real);
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        fail(err::overflow);
    }
    return static_cast<Int>(value);
}

Int floorToInt(double real) {
    if (!std::isfinite(real)) {
        fail(err::overflow);
    }
    // The floor is already whole, so rounding leaves it unchanged: -0.5 gives -1.
    return roundToInt(std::floor(real));
}

float divideSingle(float dividend, float divisor) {
    if (divisor == 0.0f) {
        fail(err::divisionByZero);
    }
    return dividend / divisor;
}

std::uint8_t toByte(long long value) {
    if (value < 0 || value > 255) {
        fail(err::illegalFunctionCall);
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace varnok

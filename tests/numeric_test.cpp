/*
 * Checks the 16-bit number rules: rounding, wrapping arithmetic, table indexing and range checks.
 * Rounding and conversion report values out of range as errors, while adding, subtracting and
 * multiplying wrap silently.
 */
#include <gtest/gtest.h>

#include "machine/numeric.hpp"

namespace varnok {
namespace {

// Returns 0 when the call succeeds, so a missing error fails the comparison; exceptions other than
// Failure pass through.
int errorOf(auto&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.errorNumber();
    }
    return 0;
}

TEST(Numeric, RoundsHalfToEven) {
    // The range applies after rounding: -32768.5 is a tie that goes to the even -32768 and fits,
    // whereas 32767.5 would go to 32768 and overflows.
    const std::pair<double, int> cases[] = {{0.5, 0},         {1.5, 2},          {2.5, 2}, {3.5, 4},
                                            {-0.5, 0},        {-1.5, -2},        {2.4, 2}, {2.6, 3},
                                            {32767.4, 32767}, {-32768.5, -32768}};
    for (auto [real, expected] : cases) {
        EXPECT_EQ(roundToInt(real), expected) << real;
    }
}

TEST(Numeric, RoundingOutsideTheRangeIsOverflow) {
    EXPECT_EQ(errorOf([] { roundToInt(32767.5); }), err::overflow);
    EXPECT_EQ(errorOf([] { roundToInt(-32769.0); }), err::overflow);
    EXPECT_EQ(errorOf([] { roundToInt(1e30); }), err::overflow);
}

TEST(Numeric, IntegerArithmeticWraps) {
    EXPECT_EQ(add16(32767, 1), -32768);
    EXPECT_EQ(sub16(-32768, 1), 32767);
    // 21222 * 7 is 148554; taking off 2 * 65536 leaves 17482.
    EXPECT_EQ(mul16(21222, 7), static_cast<Int>(148554 - 131072));
}

TEST(Numeric, IndexOutsideTheTableFailsAndTouchesNothing) {
    std::array<int, 3> table{1, 2, 3};
    EXPECT_EQ(errorOf([&] { element(table, 3) = 9; }), err::subscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { element(table, -1) = 9; }), err::subscriptOutOfRange);
    EXPECT_EQ(table, (std::array<int, 3>{1, 2, 3}));
}

TEST(Numeric, DivisionByZeroAndByteRange) {
    EXPECT_EQ(errorOf([] { divideSingle(1.0f, 0.0f); }), err::divisionByZero);
    EXPECT_EQ(errorOf([] { toByte(256); }), err::illegalFunctionCall);
    EXPECT_EQ(errorOf([] { toByte(-1); }), err::illegalFunctionCall);
    EXPECT_EQ(toByte(255), 255);
}

} // namespace
} // namespace varnok

// Numbers typed outside the editor: the whole text is the number, in plain decimal and in range.

#include <gtest/gtest.h>

#include "services/number_text.hpp"

namespace varnok::test {
namespace {

// Nothing may stand around the digits, neither blanks, a plus sign, a unit nor an exponent.
// Leading zeros are allowed and do not mean octal.
TEST(NumberText, WholeNumbersAreTheWholeText) {
    struct Case {
        std::string text;
        std::optional<long long> value;
    };
    for (const Case& c : std::vector<Case>{
             {"0", 0},
             {"1000", 1000},
             {"007", 7},
             {"86400000", 86400000},
             {"-1", std::nullopt}, // below the range
             {"86400001", std::nullopt},
             {"99999999999999999999999", std::nullopt}, // beyond long long
             {"", std::nullopt},
             {"-", std::nullopt},
             {"+5", std::nullopt},
             {" 5", std::nullopt},
             {"5 ", std::nullopt},
             {"1e9", std::nullopt},
             {"0x10", std::nullopt},
             {"1.5", std::nullopt},
             {"12ms", std::nullopt},
         }) {
        // Both ends belong to the range: 86400000 is accepted and 86400001 is not.
        EXPECT_EQ(wholeNumberIn(c.text, 0, 86400000), c.value) << "'" << c.text << "'";
    }
    // A minus sign is valid where the range reaches below zero, so "-1" above fails by its value,
    // not by its form.
    EXPECT_EQ(wholeNumberIn("-3", -5, 5), -3);
}

// A number must begin with a digit, so ".5" is refused although "12." is accepted. An exponent
// needs digits of its own: "1e" is not read as 1 with a rest. Words such as "nan" and values too
// large for a double give no number.
TEST(NumberText, DecimalsAreTheWholeText) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    for (const Case& c : std::vector<Case>{
             {"10", 10},
             {"0", 0},
             {"12.5", 12.5},
             {"12.", 12},
             {"1e1", 10},
             {"25E-1", 2.5},
             {"100", 100},
             {"100.01", std::nullopt},
             {"-0.5", std::nullopt},
             {"", std::nullopt},
             {".5", std::nullopt},
             {"0x10", std::nullopt},
             {"5 ", std::nullopt},
             {" 5", std::nullopt},
             {"+5", std::nullopt},
             {"1e", std::nullopt},
             {"1e+", std::nullopt},
             {"nan", std::nullopt},
             {"inf", std::nullopt},
             {"1e999", std::nullopt},
             {"10mm", std::nullopt},
         }) {
        // The bounds are inclusive, so 100 passes and 100.01 does not. Exact comparison works
        // because the expected values, such as 12.5 and 2.5, have exact binary forms.
        EXPECT_EQ(decimalIn(c.text, 0, 100), c.value) << "'" << c.text << "'";
    }
}

} // namespace
} // namespace varnok::test

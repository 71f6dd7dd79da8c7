/*
 * Feeds typed lines to splitInputValues with the kinds of the variables to fill, and compares the
 * outcome and the converted values. One table holds the rows and one loop runs them, so a new rule
 * needs just a new row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/input_line.hpp"

namespace varnok {
namespace {

constexpr ValueKind I = ValueKind::integer;
constexpr ValueKind T = ValueKind::text;

// In the table, values is empty wherever the outcome is not ok, so a refused line must hand back
// nothing, not even the fields that converted before the bad one.
struct Case {
    std::vector<ValueKind> kinds;
    std::string line;
    InputOutcome outcome;
    std::vector<Value> values;
};

Value n(int v) {
    return Value::ofInteger(static_cast<Int>(v));
}
Value t(std::string s) {
    return Value::ofText(std::move(s));
}

constexpr auto ok = InputOutcome::values;
constexpr auto redo = InputOutcome::redoFromStart;
constexpr auto overflow = InputOutcome::overflow;

TEST(InputValues, SplitsCountsAndConvertsAsTyped) {
    // Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4), and the range applies after
    // rounding: 32767.4 fits, 32767.5 becomes 32768 and overflows, -32768.5 becomes -32768 and
    // fits. With two bad fields the left one decides: "x,99999" is redo, "99999,x" is overflow.
    const Case cases[] = {
        {{I, I}, "27", redo, {}},
        {{I, I}, "27,51", ok, {n(27), n(51)}},
        {{I, I}, " 27 ,\t51 ", ok, {n(27), n(51)}},
        {{I, I}, "27,", ok, {n(27), n(0)}},
        {{I, I}, "1,2,3", redo, {}},
        {{I}, "", ok, {n(0)}},
        {{I}, "   ", ok, {n(0)}},
        {{I}, "2.5", ok, {n(2)}},
        {{I}, "3.5", ok, {n(4)}},
        {{I}, "0.5", ok, {n(0)}},
        {{I}, "1.5", ok, {n(2)}},
        {{I}, "-2.5", ok, {n(-2)}},
        {{I}, "2.51", ok, {n(3)}},
        {{I}, "+7", ok, {n(7)}},
        {{I}, ".75", ok, {n(1)}},
        {{I}, "7.", ok, {n(7)}},
        {{I}, "1e2", ok, {n(100)}},
        {{I}, "1.5D1", ok, {n(15)}},
        {{I}, "25E-1", ok, {n(2)}},
        {{I}, "1e-400", ok, {n(0)}},
        {{I}, "-32768.5", ok, {n(-32768)}},
        {{I}, "32767.4", ok, {n(32767)}},
        {{I}, "32767.5", overflow, {}},
        {{I}, "32768", overflow, {}},
        {{I}, "-32769", overflow, {}},
        {{I}, "1e400", overflow, {}},
        {{I}, "abc", redo, {}},
        {{I}, "1 2", redo, {}},
        {{I}, "12x", redo, {}},
        {{I}, "\"5\"", redo, {}},
        {{I}, ".", redo, {}},
        {{I}, "-", redo, {}},
        {{I}, "1e", redo, {}},
        {{I}, "--1", redo, {}},
        {{I}, "inf", redo, {}},
        {{I, I}, "x,99999", redo, {}},
        {{I, I}, "99999,x", overflow, {}},
        {{T}, "", ok, {t("")}},
        {{T}, "  hello world  ", ok, {t("hello world")}},
        {{T}, "\t x", ok, {t("x")}},
        {{T}, "\"a, b\"", ok, {t("a, b")}},
        {{T}, "  \" padded \"  ", ok, {t(" padded ")}},
        {{T}, "\"open", ok, {t("open")}},
        {{T}, "\"x\"y", redo, {}},
        {{T}, "a,b", redo, {}},
        {{T}, "a\"b", ok, {t("a\"b")}},
        {{T, T, T, T}, "A,B,C,D", ok, {t("A"), t("B"), t("C"), t("D")}},
        {{T, T, T, T}, "A,,C,", ok, {t("A"), t(""), t("C"), t("")}},
        {{T, T, T, T}, "A,B,C", redo, {}},
        {{T, I}, "\"a,b\", 3", ok, {t("a,b"), n(3)}},
    };
    for (const Case& c : cases) {
        InputValues read = splitInputValues(c.line, c.kinds);
        // EXPECT lets the loop go on after a failure, and the quotes around the line make blanks
        // visible in the message.
        EXPECT_EQ(read.outcome, c.outcome) << "'" << c.line << "'";
        EXPECT_EQ(read.values, c.values) << "'" << c.line << "'";
    }
}

} // namespace
} // namespace varnok

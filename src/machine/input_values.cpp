/*
 * Turns a typed line into values in two passes: the line is first cut at commas into fields, then
 * each field is converted by its kind. The field readers share the position passed by reference,
 * and each leaves it on a comma or at the line's end, which is what the splitting loop relies on.
 * A field remembers whether it was quoted, because a quoted one is never accepted as an integer.
 * The first failure drops the values already converted.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "machine/input_line.hpp"

namespace varnok {

namespace {
struct Field {
    std::string text;
    bool quoted = false;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && isBlank(line[at])) {
        ++at;
    }
    return at;
}

// A quoted field ends at its closing quote (or the line's end); only blanks may follow it.
std::optional<Field> quotedField(std::string_view line, std::size_t& at) {
    // Without a closing quote, find gives npos and min turns that into the line's end: for "ab
    // with no second quote, close is 3, the text is ab and the position ends at 3.
    std::size_t close = std::min(line.find('"', at + 1), line.size());
    Field field{std::string(line.substr(at + 1, close - at - 1)), true};
    at = skipBlanks(line, std::min(close + 1, line.size()));
    if (at < line.size() && line[at] != ',') {
        return std::nullopt;
    }
    return field;
}

Field plainField(std::string_view line, std::size_t& at) {
    std::size_t end = std::min(line.find(',', at), line.size());
    std::string_view text = line.substr(at, end - at);
    // Only spaces go here. A trailing tab stays in the text, and would make an integer field fail.
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    at = end;
    return Field{std::string(text), false};
}

std::optional<std::vector<Field>> splitFields(std::string_view line) {
    std::vector<Field> fields;
    std::size_t at = 0;
    for (;;) {
        at = skipBlanks(line, at);
        if (at < line.size() && line[at] == '"') {
            auto field = quotedField(line, at);
            if (!field) {
                return std::nullopt;
            }
            fields.push_back(*field);
        } else {
            fields.push_back(plainField(line, at));
        }
        // Tested before stepping over the comma, so a comma at the end still yields one more,
        // empty field: 1, gives two fields, and an empty line gives one.
        if (at >= line.size()) {
            return fields;
        }
        ++at; // the comma
    }
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return at;
}

// A decimal number: sign, digits with an optional point, an optional exponent (E or D).
bool isDecimalNumber(std::string_view text) {
    // The text must not be empty; readInteger handles that case before calling.
    std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
    std::size_t end = skipDigits(text, at);
    std::size_t digits = end - at;
    if (end < text.size() && text[end] == '.') {
        std::size_t fraction = end + 1;
        end = skipDigits(text, fraction);
        digits += end - fraction;
    }
    // Digits on either side of the point are enough: 5. and .5 pass, a lone point or sign does
    // not.
    if (digits == 0) {
        return false;
    }
    if (end < text.size() && std::strchr("eEdD", text[end]) != nullptr) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        end = skipDigits(text, exponent);
        if (end == exponent) {
            return false;
        }
    }
    return end == text.size();
}

// The integer of a field, or the outcome that asks again.
std::optional<InputOutcome> readInteger(const Field& field, Int& value) {
    if (field.quoted) {
        return InputOutcome::redoFromStart;
    }
    // Comes after the quoted test, so an empty pair of quotes is rejected while nothing at all
    // reads as 0.
    if (field.text.empty()) {
        value = 0;
        return std::nullopt;
    }
    if (!isDecimalNumber(field.text)) {
        return InputOutcome::redoFromStart;
    }
    std::string number = field.text;
    // strtod does not take D as an exponent letter, so 1D2 becomes 1e2 and reads as 100.
    for (char& c : number) {
        c = c == 'd' || c == 'D' ? 'e' : c;
    }
    // Too large a number reads as infinite, which is an overflow like any other.
    double nearest = std::nearbyint(std::strtod(number.c_str(), nullptr)); // ties to even
    // The range is checked after rounding: 32767.5 becomes 32768 and overflows, while -32768.5
    // becomes -32768 and is accepted.
    if (!(nearest >= -32768.0 && nearest <= 32767.0)) {
        return InputOutcome::overflow;
    }
    value = static_cast<Int>(nearest);
    return std::nullopt;
}
} // namespace

InputValues splitInputValues(std::string_view line, std::span<const ValueKind> kinds) {
    auto fields = splitFields(line);
    // The count is checked before any conversion, so a line with too many values is never reported
    // as an overflow.
    if (!fields || fields->size() != kinds.size()) {
        return {InputOutcome::redoFromStart, {}};
    }
    InputValues result;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Field& field = (*fields)[i];
        if (kinds[i] == ValueKind::text) {
            result.values.push_back(Value::ofText(field.text));
            continue;
        }
        Int value = 0;
        if (auto failed = readInteger(field, value)) {
            return {*failed, {}};
        }
        result.values.push_back(Value::ofInteger(value));
    }
    return result;
}

} // namespace varnok

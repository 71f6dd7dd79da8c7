/*
 * Writes and reads lines of values parted by commas, with text in quotes and integers bare.
 * RecordReader moves one position through its text and takes one value per read(), which passes
 * over the separator after it, be it a comma or a line end. The helpers share atLineStart_: a line
 * end sets it, a comma or a value clears it, and by it read() skips blank lines yet still returns
 * an empty value after a comma.
 */
#include "services/text_records.hpp"

#include <cctype>
#include <cstdlib>

namespace varnok {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of text: sign, digits with an optional point,
// an optional exponent (E or D, as the old systems wrote double precision).
std::size_t numberLength(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    // A sign or a point without a digit is no number: "-." gives 0.
    if (digits == 0) {
        return 0;
    }
    const std::size_t mantissaEnd = i;
    if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
        }
        // An exponent letter without digits is left out: "12E+" gives 2, while "-1.5E+3x" gives 7.
        if (i == exponentStart) {
            return mantissaEnd;
        }
    }
    return i;
}
} // namespace

// The integer 7 and the text ab give 7,"ab" and a line end; no values at all still give the line
// end.
std::string formatRecord(std::span<const Value> values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        const Value& value = values[i];
        line += value.kind == ValueKind::integer ? std::to_string(value.integer)
                                                 : "\"" + value.text + "\"";
    }
    return line + "\r\n";
}

Int integerValueOf(const std::string& text) {
    // Cut to the plain decimal part first, because strtod would also take forms such as "inf" or
    // "0x10"; here they give 0.
    std::string number = text.substr(0, numberLength(text));
    if (number.empty()) {
        return 0;
    }
    // strtod knows no D exponent: "1D3" becomes "1E3" and is read as 1000.
    for (char& c : number) {
        if (c == 'D' || c == 'd') {
            c = 'E';
        }
    }
    return roundToInt(std::strtod(number.c_str(), nullptr));
}

void RecordReader::skipBlanks() {
    while (!atEnd() && isBlank(peek())) {
        ++position_;
    }
}

void RecordReader::skipLineEnd() {
    // CR LF is passed as one line end, and a lone CR or a lone LF counts as one too.
    if (!atEnd() && peek() == '\r') {
        ++position_;
        if (!atEnd() && peek() == '\n') {
            ++position_;
        }
    } else if (!atEnd() && peek() == '\n') {
        ++position_;
    }
    atLineStart_ = true;
}

std::string RecordReader::quotedText() {
    ++position_; // the opening quote
    std::string text;
    // A missing closing quote ends the text at the line end, so the next line is not swallowed.
    while (!atEnd() && peek() != '"' && !isLineEnd(peek())) {
        text += peek();
        ++position_;
    }
    if (!atEnd() && peek() == '"') {
        ++position_;
    }
    // What follows the closing quote is dropped: "ab"cd,5 gives ab and stops at the comma, where
    // skipSeparator() expects to be.
    while (!atEnd() && peek() != ',' && !isLineEnd(peek())) {
        ++position_;
    }
    return text;
}

std::string RecordReader::unquotedText() {
    std::string text;
    while (!atEnd() && peek() != ',' && !isLineEnd(peek())) {
        text += peek();
        ++position_;
    }
    // Blanks before the value were passed by read(); those inside it stay.
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    return text;
}

void RecordReader::skipSeparator() {
    if (atEnd()) {
        return;
    }
    if (peek() == ',') {
        ++position_;
        atLineStart_ = false;
    } else {
        skipLineEnd();
    }
}

Value RecordReader::read(ValueKind kind) {
    skipBlanks();
    // Only at a line's start: after "1," a line end is an empty value, not a blank line.
    while (atLineStart_ && !atEnd() && isLineEnd(peek())) {
        skipLineEnd();
        skipBlanks();
    }
    // Text that ends right after a comma also fails here and gives no empty value.
    if (atEnd()) {
        fail(err::inputPastEnd);
    }
    atLineStart_ = false;
    const std::string text = peek() == '"' ? quotedText() : unquotedText();
    skipSeparator();
    if (kind == ValueKind::integer) {
        return Value::ofInteger(integerValueOf(text));
    }
    return Value::ofText(text);
}

} // namespace varnok

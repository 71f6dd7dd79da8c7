#pragma once
// The text record format: lines ended by 13, 10. A written line holds the values of one write,
// separated by commas without blanks: integers in decimal, texts between double quotes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "machine/values.hpp"

namespace varnok {

// One written line, line end included.
std::string formatRecord(std::span<const Value> values);

// Reads values one at a time from the bytes of a text record file.
//
// Values are separated by commas or line ends (13 10, or 13 or 10 alone). Blanks (spaces and
// tabs) before a value are skipped, and so are empty lines between records. A value that starts
// with a double quote is the text up to the next quote or line end; anything between the
// closing quote and the next separator is dropped. Any other value runs to the next comma or
// line end, leading and trailing blanks dropped. An integer is the decimal number at the start
// of its value (sign, digits, fraction, exponent), rounded half to even (error 6 outside the
// 16-bit range); a value without a number is 0. Nothing left to read fails with error 62.
class RecordReader {
  public:
    explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Value read(ValueKind kind);

  private:
    bool atEnd() const { return position_ >= bytes_.size(); }
    char peek() const { return static_cast<char>(bytes_[position_]); }
    void skipBlanks();
    void skipLineEnd();
    std::string quotedText();
    std::string unquotedText();
    void skipSeparator();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool atLineStart_ = true;
};

// The integer value of a text as a record reader reads it.
Int integerValueOf(const std::string& text);

} // namespace varnok

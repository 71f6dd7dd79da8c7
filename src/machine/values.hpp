#pragma once
// Values read from a typed line or a text record: a text or a 16-bit integer.

#include <string>

#include "machine/numeric.hpp"

namespace varnok {

enum class ValueKind { text, integer };

struct Value {
    ValueKind kind = ValueKind::text;
    std::string text;
    Int integer = 0;

    static Value ofText(std::string t) { return Value{ValueKind::text, std::move(t), 0}; }
    static Value ofInteger(Int n) { return Value{ValueKind::integer, {}, n}; }
    bool operator==(const Value&) const = default;
};

} // namespace varnok

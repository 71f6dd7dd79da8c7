// The text record reader on any file: it ends with error 62 (or 6 for a number out of range)
// after finitely many values, and what it read comes back unchanged when written as a record
// and read again.

#include <cstdint>
#include <vector>

#include "fuzz_check.hpp"
#include "machine/failure.hpp"
#include "services/text_records.hpp"

using varnok::Value;
using varnok::ValueKind;

namespace {

// Reads values of the given kinds, cycling, until the reader fails; returns the failure.
int readAll(std::span<const std::uint8_t> file, std::span<const ValueKind> kinds,
            std::vector<Value>& values) {
    varnok::RecordReader reader(file);
    for (std::size_t i = 0; i <= file.size(); ++i) {
        try {
            values.push_back(reader.read(kinds[i % kinds.size()]));
        } catch (const varnok::Failure& failure) {
            return failure.errorNumber();
        }
    }
    return 0; // more values than bytes (plus one): the reader did not advance
}

bool writable(const Value& value) {
    return value.kind == ValueKind::integer ||
           value.text.find('"') == std::string::npos; // a quote cannot be written inside quotes
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte's bits choose the kinds of eight values in turn, the rest is the file.
    std::vector<ValueKind> kinds;
    for (int bit = 0; bit < 8; ++bit) {
        kinds.push_back((data[0] >> bit) & 1 ? ValueKind::integer : ValueKind::text);
    }
    const std::span<const std::uint8_t> file(data + 1, size - 1);

    std::vector<Value> values;
    const int error = readAll(file, kinds, values);
    FUZZ_CHECK(error == varnok::err::inputPastEnd || error == varnok::err::overflow);

    for (const Value& value : values) {
        FUZZ_CHECK(value.text.find_first_of("\r\n") == std::string::npos);
        if (!writable(value)) {
            return 0;
        }
    }
    if (values.empty()) {
        return 0;
    }
    const std::string record = varnok::formatRecord(values);
    const std::vector<std::uint8_t> written(record.begin(), record.end());
    std::vector<ValueKind> sameKinds;
    for (const Value& value : values) {
        sameKinds.push_back(value.kind);
    }
    std::vector<Value> again;
    FUZZ_CHECK(readAll(written, sameKinds, again) == varnok::err::inputPastEnd);
    again.resize(std::min(again.size(), values.size()));
    FUZZ_CHECK(again == values);
    return 0;
}

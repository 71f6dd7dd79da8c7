// The memory-image loader on any file and any destination size: it never writes outside the
// destination, copies exactly the data bytes the file holds, and fails only with error 54.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_check.hpp"
#include "machine/failure.hpp"
#include "services/memory_image.hpp"

namespace {
constexpr std::size_t guardSize = 64;
constexpr std::uint8_t guard = 0xA5;
constexpr std::uint8_t untouched = 0x5A;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose the destination's size, the rest is the file.
    const std::size_t destinationSize = (data[0] | data[1] << 8) % 70000;
    const std::span<const std::uint8_t> file(data + 2, size - 2);

    std::vector<std::uint8_t> memory(guardSize + destinationSize + guardSize, guard);
    std::fill_n(memory.begin() + guardSize, destinationSize, untouched);
    const std::span<std::uint8_t> destination(memory.data() + guardSize, destinationSize);

    std::size_t copied = 0;
    int error = 0;
    try {
        copied = varnok::decodeMemoryImage(file, destination);
    } catch (const varnok::Failure& failure) {
        error = failure.errorNumber();
    }

    for (std::size_t i = 0; i < guardSize; ++i) {
        FUZZ_CHECK(memory[i] == guard);
        FUZZ_CHECK(memory[guardSize + destinationSize + i] == guard);
    }
    const bool wellFormed = file.size() >= 7 && file[0] == 0xFD;
    const std::size_t stated = wellFormed ? varnok::memoryImageLength(file) : 0;
    const std::size_t present = wellFormed ? std::min(stated, file.size() - 7) : 0;
    const std::size_t expected = std::min(present, destinationSize);
    FUZZ_CHECK(error == (wellFormed && present == stated ? 0 : varnok::err::badFileMode));
    if (error == 0) {
        FUZZ_CHECK(copied == expected);
    }
    FUZZ_CHECK(std::equal(destination.begin(), destination.begin() + static_cast<long>(expected),
                          file.begin() + (wellFormed ? 7 : 0)));
    FUZZ_CHECK(std::all_of(destination.begin() + static_cast<long>(expected), destination.end(),
                           [](std::uint8_t b) { return b == untouched; }));
    return 0;
}

// The session compressed piece by piece: whatever the last write kept, the file holds exactly
// the data given, and is the same file a write without kept pieces makes.

#include "storage/session_packing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "storage/session_file.hpp"

namespace varnok::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t piece = 4096; // as the packing cuts the data

Bytes zeros(std::size_t size) {
    return Bytes(size, 0);
}

Bytes noisy(std::size_t size) {
    Bytes bytes(size);
    std::uint32_t x = 12345;
    for (std::uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return bytes;
}

Bytes decoded(const Bytes& file, bool ended) {
    const SessionFile session = decodeSessionFile(file);
    EXPECT_EQ(session.endedByExit, ended);
    return session.data;
}

// Sizes around the pieces' edges, of zeros and of bytes that do not compress.
TEST(SessionPacking, AnySizeComesBackExactly) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, piece - 1, piece, piece + 1, 3 * piece,
                             3 * piece + 17, std::size_t{235396}}) {
        for (const Bytes& data : {zeros(size), noisy(size)}) {
            for (bool ended : {false, true}) {
                EXPECT_EQ(decoded(encodeSessionFile(data, ended), ended), data) << size << " bytes";
            }
        }
    }
}

// One write after another with the pieces kept: each change of the data (in place, a shift of
// all that follows, a new length, a piece that becomes zeros or stops being zeros) is in the
// file, which is byte for byte the one a first write of the same data makes.
TEST(SessionPacking, KeptPiecesNeverStandForChangedData) {
    struct Change {
        const char* what;
        std::function<void(Bytes&)> apply;
    };
    const std::vector<Change> changes = {
        {"one byte in the third piece", [](Bytes& d) { d[2 * piece + 5] ^= 0x40; }},
        {"the same byte back", [](Bytes& d) { d[2 * piece + 5] ^= 0x40; }},
        {"a zero piece gets a byte", [](Bytes& d) { d[5 * piece] = 7; }},
        {"the last byte", [](Bytes& d) { d.back() ^= 1; }},
        {"a longer text shifts all after it", [](Bytes& d) { d.insert(d.begin() + 3, 9); }},
        {"a noisy piece becomes zeros",
         [](Bytes& d) { std::fill(d.begin(), d.begin() + piece, std::uint8_t{0}); }},
        {"shorter by a piece and a bit", [](Bytes& d) { d.resize(d.size() - piece - 100); }},
        {"nothing", [](Bytes&) {}},
        {"longer again", [](Bytes& d) { d.resize(d.size() + 2 * piece + 3, 1); }},
    };
    Bytes data = noisy(2 * piece);
    const Bytes rest = zeros(6 * piece + 300);
    data.insert(data.end(), rest.begin(), rest.end());
    PackedPieces kept;
    EXPECT_EQ(decoded(encodeSessionFile(data, false, kept), false), data);
    for (const Change& change : changes) {
        change.apply(data);
        const Bytes file = encodeSessionFile(data, false, kept);
        EXPECT_EQ(decoded(file, false), data) << change.what;
        EXPECT_EQ(file, encodeSessionFile(data, false)) << change.what;
    }
}

} // namespace
} // namespace varnok::test

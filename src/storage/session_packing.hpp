#pragma once
// The session data compressed as one zlib stream, piece by piece: each piece of a fixed size is
// compressed on its own and ends on a byte boundary, so the stream is the pieces one after the
// other. A piece as the last write had it, or one of zeros (most of a fresh session), is not
// compressed again; so a write after a few keys costs the pieces they changed, not the session.

#include <cstdint>
#include <span>
#include <vector>

#include "services/recovery_file.hpp"

namespace varnok {

struct PackedSession {
    std::vector<std::uint8_t> stream; // zlib's format, as uncompress reads it
    std::uint32_t crc = 0;            // CRC-32 of the flag byte, then the data
};

// Packs the data, taking what it can from the pieces kept and keeping those of this data.
PackedSession packSession(std::span<const std::uint8_t> data, std::uint8_t flag,
                          PackedPieces& kept);

} // namespace varnok

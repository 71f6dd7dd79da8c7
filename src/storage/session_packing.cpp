#include "storage/session_packing.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <zlib.h>

#include "storage/session_file.hpp"

namespace varnok {

namespace {

using Piece = PackedPieces::Piece;

// Small enough that a key's change costs little to compress again, large enough that the
// pieces' own ends add little to the file.
constexpr std::size_t pieceSize = 4096;
// A window of one piece and a small hash: a piece refers only to itself.
constexpr int windowBits = 12;
constexpr int memoryLevel = 4;

[[noreturn]] void packingFailed() {
    throw SessionFileError("the session could not be compressed");
}

// Raw deflate at the fastest level, flushed to a byte boundary and not the stream's last block,
// so that pieces follow each other.
Piece packPiece(std::span<const std::uint8_t> bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -windowBits, memoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        packingFailed();
    }
    Piece piece;
    piece.packed.resize(deflateBound(&z, bytes.size()) + 16);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = piece.packed.data();
    z.avail_out = static_cast<uInt>(piece.packed.size());
    const bool done = deflate(&z, Z_SYNC_FLUSH) == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    piece.packed.resize(piece.packed.size() - z.avail_out);
    deflateEnd(&z);
    if (!done) {
        packingFailed();
    }
    piece.crc = static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
    piece.adler = static_cast<std::uint32_t>(adler32_z(1, bytes.data(), bytes.size()));
    return piece;
}

bool allZero(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ||
           (bytes[0] == 0 && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

// The piece at `at`: the one kept when the last data held the same bytes there, the piece of
// zeros for a whole one of zeros, else compressed now.
Piece pieceAt(std::span<const std::uint8_t> bytes, std::size_t at, PackedPieces& kept) {
    const std::size_t index = at / pieceSize;
    const bool sameAsKept = index < kept.pieces.size() && at < kept.data.size() &&
                            std::min(pieceSize, kept.data.size() - at) == bytes.size() &&
                            std::memcmp(kept.data.data() + at, bytes.data(), bytes.size()) == 0;
    if (sameAsKept) {
        return std::move(kept.pieces[index]);
    }
    if (bytes.size() == pieceSize && allZero(bytes)) {
        if (!kept.zerosMade) {
            kept.zeros = packPiece(bytes);
            kept.zerosMade = true;
        }
        return kept.zeros;
    }
    return packPiece(bytes);
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace

PackedSession packSession(std::span<const std::uint8_t> data, std::uint8_t flag,
                          PackedPieces& kept) {
    std::vector<Piece> pieces;
    pieces.reserve(data.size() / pieceSize + 1);
    for (std::size_t at = 0; at < data.size(); at += pieceSize) {
        pieces.push_back(
            pieceAt(data.subspan(at, std::min(pieceSize, data.size() - at)), at, kept));
    }
    PackedSession session;
    // zlib's header: deflate with a window of 32 KB at most, no dictionary, checked by 31.
    session.stream = {0x78, 0x01};
    uLong crc = crc32(0, &flag, 1);
    uLong adler = adler32(0, Z_NULL, 0);
    const uLong wholePiece = crc32_combine_gen(static_cast<z_off_t>(pieceSize));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto length = static_cast<z_off_t>(std::min(pieceSize, data.size() - i * pieceSize));
        session.stream.insert(session.stream.end(), pieces[i].packed.begin(),
                              pieces[i].packed.end());
        crc = length == static_cast<z_off_t>(pieceSize)
                  ? crc32_combine_op(crc, pieces[i].crc, wholePiece)
                  : crc32_combine(crc, pieces[i].crc, length);
        adler = adler32_combine(adler, pieces[i].adler, length);
    }
    // The last block: empty, fixed codes, marked final.
    session.stream.push_back(0x03);
    session.stream.push_back(0x00);
    appendBigEndian(session.stream, static_cast<std::uint32_t>(adler));
    session.crc = static_cast<std::uint32_t>(crc);
    kept.data.assign(data.begin(), data.end());
    kept.pieces = std::move(pieces);
    return session;
}

} // namespace varnok

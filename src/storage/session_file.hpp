#pragma once
// The recovery file's contents: the session as the editor holds it, so that a run that did not
// end through F10 can be taken up again. It holds the eight drawings, their names and unsaved
// marks, the window, cursor, palette group and corner mark, the start-up answers (drive, size,
// glyph set) and the upper glyph half; not the printer codes, which printing reads from their
// file.
//
// Layout (all numbers little-endian):
//   16 bytes  "VARNOK session\r\n" (the text ends with CR LF so a changed line end shows)
//    2 bytes  format version, 1
//    1 byte   1 when the run ended through F10, 0 while it runs or when it was cut short
//    1 byte   0
//    4 bytes  length of the session data
//    4 bytes  length of the compressed data
//    4 bytes  CRC-32 of the flag byte and the session data
//    the session data, compressed with zlib
// A file that is cut short, longer, or whose check does not match is refused as a whole.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/state.hpp"
#include "services/recovery_file.hpp"

namespace varnok {

// A recovery file that cannot be taken up; the message says what is wrong with it.
class SessionFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The session data of the state, uncompressed: two states with the same data are the same
// session. The unsaved marks are part of it.
std::vector<std::uint8_t> sessionData(const EditorState& state,
                                      const std::array<bool, drawingCount>& unsaved);

// What the session data depend on, in a few hundred bytes: the values and texts, the marks, and
// the revisions of the drawings and of the upper glyph half in place of their contents. Two
// states of one run with the same version hold the same session. The cursor does not count: a
// cursor moved and nothing else is no change worth a write, and dialogues use it to place their
// text.
std::vector<std::uint8_t> sessionVersion(const EditorState& state,
                                         const std::array<bool, drawingCount>& unsaved);

// The whole file for session data. With the pieces kept from the last write, only the parts of
// the data that changed since are compressed again.
std::vector<std::uint8_t> encodeSessionFile(std::span<const std::uint8_t> data, bool endedByExit);
std::vector<std::uint8_t> encodeSessionFile(std::span<const std::uint8_t> data, bool endedByExit,
                                            PackedPieces& kept);

struct SessionFile {
    std::vector<std::uint8_t> data;
    bool endedByExit = false;
};
// Checks the file and gives its session data back; throws SessionFileError.
SessionFile decodeSessionFile(std::span<const std::uint8_t> file);

// Puts the session into a fresh state, after checking every value against its range; on an
// error (SessionFileError) the state is untouched.
void restoreSession(std::span<const std::uint8_t> data, EditorState& state,
                    std::array<bool, drawingCount>& unsaved);

} // namespace varnok

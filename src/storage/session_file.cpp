/*
 * Turns an editor session into the bytes of the recovery file and back. Going out, sessionData
 * lays the state flat in a fixed order without tags, and encodeSessionFile packs that behind a
 * 32-byte header. Coming back, decodeSessionFile checks header, length and checksum before it
 * hands out the data, and restoreSession reads it in the same order into a copy of the state,
 * which replaces the caller's once all checks have passed. sessionVersion walks the same numbers
 * and texts but puts revisions in place of the bulk, for a cheap test of change.
 */
#include "storage/session_file.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <zlib.h>

#include "storage/session_packing.hpp"

namespace varnok {

namespace {

constexpr std::string_view magic = "VARNOK session\r\n";
constexpr std::uint16_t version = 1;
constexpr std::size_t headerSize = 16 + 2 + 1 + 1 + 4 + 4 + 4;
// Texts (the drive answer, the names) longer than this are not of this program.
constexpr std::size_t textLimit = 1024;
constexpr std::size_t storeBytes = drawingWords * drawingCount * 2;

class Writer {
  public:
    void byte(std::uint8_t value) { out.push_back(value); }
    void word(std::uint16_t value) {
        byte(static_cast<std::uint8_t>(value & 0xFF));
        byte(static_cast<std::uint8_t>(value >> 8));
    }
    void integer(Int value) { word(static_cast<std::uint16_t>(value)); }
    void longWord(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value & 0xFFFF));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    void bytes(std::span<const std::uint8_t> data) {
        out.insert(out.end(), data.begin(), data.end());
    }
    void text(std::string_view value) {
        // Length and bytes are clipped alike to textLimit: a text of 1030 bytes is stored as its
        // first 1024, which Reader::text still accepts.
        word(static_cast<std::uint16_t>(std::min(value.size(), textLimit)));
        out.insert(out.end(), value.begin(),
                   value.begin() + static_cast<std::ptrdiff_t>(std::min(value.size(), textLimit)));
    }
    std::vector<std::uint8_t> out;
};

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> data) : in_(data) {}
    std::span<const std::uint8_t> take(std::size_t count) {
        // Compared with what is left rather than by adding count to at_, a sum that could
        // overflow; at_ never passes the size, so the subtraction cannot wrap.
        if (in_.size() - at_ < count) {
            throw SessionFileError("its session data is cut short");
        }
        const auto part = in_.subspan(at_, count);
        at_ += count;
        return part;
    }
    std::uint8_t byte() { return take(1)[0]; }
    std::uint16_t word() {
        const auto b = take(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    Int integer() { return static_cast<Int>(word()); }
    std::uint32_t longWord() {
        // Read in a statement of its own: the operands of | have no fixed order of evaluation, so
        // in one expression the halves could change places.
        const std::uint32_t low = word();
        return low | static_cast<std::uint32_t>(word()) << 16;
    }
    std::string text() {
        const std::size_t length = word();
        if (length > textLimit) {
            throw SessionFileError("it holds a text longer than any this program writes");
        }
        const auto b = take(length);
        return std::string(b.begin(), b.end());
    }
    bool atEnd() const { return at_ == in_.size(); }

  private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

std::uint32_t checksum(std::uint8_t flag, std::span<const std::uint8_t> data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // The flag goes in ahead of the data, as in packSession, so a changed flag fails the check
    // just as changed data does.
    crc = crc32(crc, &flag, 1);
    if (!data.empty()) { // no data may be no buffer, which zlib takes for a fresh start
        crc = crc32_z(crc, data.data(), data.size());
    }
    return static_cast<std::uint32_t>(crc);
}

// The integer values of the state, in the order of the file.
template <typename State, typename Visit> void eachNumber(State& s, Visit visit) {
    // These 15 values take the first 30 bytes of the session data, with nothing there to name
    // them; another order here would give the numbers of existing files to the wrong fields. State
    // is deduced const for writing and plain for restoring.
    for (auto* value : {&s.drawingColumns, &s.currentDrawing, &s.windowTop, &s.windowLeft,
                        &s.cursorColumn, &s.cursorRow, &s.paletteGroup, &s.paletteRow,
                        &s.glyphVariant, &s.mark.column, &s.mark.row, &s.mark.windowLeft,
                        &s.mark.windowTop, &s.mark.replacedGlyph, &s.copiedGlyph}) {
        visit(*value);
    }
}

bool within(Int value, int low, int high) {
    return value >= low && value <= high;
}

// Every value the editor keeps in range, so a session that passes cannot upset it.
// The values that say what the drawings are and how they are seen must be in range, or the
// session is not taken up at all.
void checkRanges(const EditorState& s) {
    const bool ok = (s.drawingColumns == 98 || s.drawingColumns == 130) &&
                    within(s.currentDrawing, 0, 7) && within(s.windowTop, 0, 80 - windowRows) &&
                    within(s.windowLeft, 0, s.drawingColumns - windowColumns) &&
                    within(s.paletteGroup, 0, 3) && within(s.paletteRow, 0, 20) &&
                    within(s.glyphVariant, 0, 3) &&
                    (s.glyphSetLetter == "E" || s.glyphSetLetter == "G");
    if (!ok) {
        throw SessionFileError("it holds a value out of range");
    }
}

// The cursor and the corner mark are no part of the drawings: written while a dialogue or the
// bit-mapped mode used them, they may stand outside the window, and are brought back into it.
void settleCursorAndMark(EditorState& s) {
    // Window positions count from 1, so a stored column of 0 comes back as 1 and one past the
    // right edge as windowColumns.
    s.cursorColumn = std::clamp<Int>(s.cursorColumn, 1, windowColumns);
    s.cursorRow = std::clamp<Int>(s.cursorRow, 1, windowRows);
    // The mark carries window offsets of its own; one bad value among the four drops the whole
    // position, not just that value.
    const bool markInWindow = within(s.mark.column, 1, windowColumns) &&
                              within(s.mark.row, 1, windowRows) &&
                              within(s.mark.windowTop, 0, 80 - windowRows) &&
                              within(s.mark.windowLeft, 0, s.drawingColumns - windowColumns);
    if (!markInWindow) { // as at start
        s.mark = CornerMark{.replacedGlyph = s.mark.replacedGlyph};
    }
}

} // namespace

namespace {
// The letters, the names and the marks, which follow the numbers.
void writeTexts(Writer& w, const EditorState& state,
                const std::array<bool, drawingCount>& unsaved) {
    w.text(state.driveLetter);
    w.text(state.glyphSetLetter);
    for (const std::string& name : state.drawingNames) {
        w.text(name);
    }
    for (bool mark : unsaved) {
        w.byte(mark ? 1 : 0);
    }
}
} // namespace

std::vector<std::uint8_t> sessionData(const EditorState& state,
                                      const std::array<bool, drawingCount>& unsaved) {
    Writer w;
    w.out.reserve(storeBytes + halfBytes + 512);
    eachNumber(state, [&](Int value) { w.integer(value); });
    writeTexts(w, state, unsaved);
    const auto cells = state.drawingStore.words();
    w.bytes({reinterpret_cast<const std::uint8_t*>(cells.data()), cells.size_bytes()});
    w.bytes(state.glyphTable.halfBytesOf(1));
    return std::move(w.out);
}

std::vector<std::uint8_t> sessionVersion(const EditorState& state,
                                         const std::array<bool, drawingCount>& unsaved) {
    Writer w;
    w.out.reserve(512); // asked at every key wait: no growing on the way
    eachNumber(state, [&](const Int& value) {
        // The field is known by its address, so the visitor must take a reference to the state's
        // own member: a copy would never match, and every cursor move would count as a change. A
        // compare by value would also leave out other fields that happen to equal the cursor's.
        if (&value != &state.cursorColumn && &value != &state.cursorRow) {
            w.integer(value);
        }
    });
    writeTexts(w, state, unsaved);
    const auto revision = [&](Revision r) {
        w.longWord(static_cast<std::uint32_t>(r));
        w.longWord(static_cast<std::uint32_t>(r >> 32));
    };
    for (int d = 0; d < drawingCount; ++d) {
        revision(state.drawingStore.revision(d));
    }
    revision(state.glyphTable.revision(1));
    return std::move(w.out);
}

// Empty pieces match nothing, so no work of an earlier write is reused, and the pieces made here
// are dropped on return.
std::vector<std::uint8_t> encodeSessionFile(std::span<const std::uint8_t> data, bool endedByExit) {
    PackedPieces none;
    return encodeSessionFile(data, endedByExit, none);
}

std::vector<std::uint8_t> encodeSessionFile(std::span<const std::uint8_t> data, bool endedByExit,
                                            PackedPieces& kept) {
    const std::uint8_t flag = endedByExit ? 1 : 0;
    // Packed before the header is written, since the header states the stream's length and the
    // checksum. A stream of 100 bytes gives a file of 132.
    const PackedSession packed = packSession(data, flag, kept);
    Writer w;
    w.out.reserve(headerSize + packed.stream.size());
    w.bytes({reinterpret_cast<const std::uint8_t*>(magic.data()), magic.size()});
    w.word(version);
    w.byte(flag);
    w.byte(0);
    w.longWord(static_cast<std::uint32_t>(data.size()));
    w.longWord(static_cast<std::uint32_t>(packed.stream.size()));
    w.longWord(packed.crc);
    w.bytes(packed.stream);
    return std::move(w.out);
}

SessionFile decodeSessionFile(std::span<const std::uint8_t> file) {
    // The length test comes first: the compare with the magic and the header reads below rely on
    // at least 32 bytes.
    if (file.size() < headerSize ||
        !std::equal(magic.begin(), magic.end(), file.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
        throw SessionFileError("it is not a session file of this program");
    }
    Reader r(file.subspan(magic.size()));
    if (r.word() != version) {
        throw SessionFileError("it was written by another version of this program");
    }
    SessionFile session;
    const std::uint8_t flag = r.byte();
    r.byte();
    const std::uint32_t size = r.longWord();
    const std::uint32_t packedSize = r.longWord();
    const std::uint32_t crc = r.longWord();
    if (file.size() - headerSize != packedSize) {
        throw SessionFileError("it is cut short or has bytes after its end");
    }
    // Tested before the resize, since a damaged length field could ask for nearly 4 GB. The 64 KB
    // allowed beyond the store and the glyph half leave room for the numbers, texts and marks.
    if (size > storeBytes + halfBytes + 64 * textLimit) {
        throw SessionFileError("it states more data than a session holds");
    }
    session.data.resize(size);
    // Goes in as the room in the buffer and comes out as the bytes produced. A stream that unpacks
    // to less than stated still gives Z_OK, hence the compare with size as well.
    uLongf unpacked = size;
    if (uncompress(session.data.data(), &unpacked, file.data() + headerSize, packedSize) != Z_OK ||
        unpacked != size || checksum(flag, session.data) != crc) {
        throw SessionFileError("its contents are damaged");
    }
    session.endedByExit = flag == 1;
    return session;
}

void restoreSession(std::span<const std::uint8_t> data, EditorState& state,
                    std::array<bool, drawingCount>& unsaved) {
    // Starts as a copy, so whatever the session data does not hold keeps the caller's value; a
    // throw from a read or check below leaves state and unsaved as they were.
    auto fresh = std::make_unique<EditorState>(state);
    std::array<bool, drawingCount> marks{};
    Reader r(data);
    eachNumber(*fresh, [&](Int& value) { value = r.integer(); });
    fresh->driveLetter = r.text();
    fresh->glyphSetLetter = r.text();
    for (std::string& name : fresh->drawingNames) {
        name = r.text();
    }
    for (bool& mark : marks) {
        mark = r.byte() != 0;
    }
    // Taken in one piece, so a store cut short throws before a drawing is replaced. Drawing 2 then
    // starts at 2 * drawingBlockBytes.
    const auto store = r.take(storeBytes);
    for (int d = 0; d < drawingCount; ++d) {
        fresh->drawingStore.replaceBlock(
            d, DrawingBlockBytes(store.subspan(static_cast<std::size_t>(d) * drawingBlockBytes,
                                               drawingBlockBytes)));
    }
    fresh->glyphTable.replaceHalf(1, GlyphHalfBytes(r.take(halfBytes)));
    if (!r.atEnd()) {
        throw SessionFileError("it has data after the session");
    }
    // Ranges first: settleCursorAndMark works out a limit from drawingColumns, which is sure to be
    // 98 or 130 only after this call.
    checkRanges(*fresh);
    settleCursorAndMark(*fresh);
    state = *fresh; // the store and the glyph table report what this replaces
    unsaved = marks;
}

} // namespace varnok

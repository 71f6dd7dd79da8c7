// The recovery file's contents: a session comes back exactly, and a file that is cut short,
// damaged or holds values out of range is refused as a whole without touching the state.

#include "storage/session_file.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace varnok::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A state unlike a fresh one in every value the session holds.
std::unique_ptr<EditorState> sampleState() {
    auto s = std::make_unique<EditorState>();
    s->driveLetter = "b";
    s->glyphSetLetter = "G";
    s->drawingColumns = 130;
    s->currentDrawing = 5;
    s->windowTop = 57;
    // This 57 and palette row 20 below are the last values accepted, as the range test refuses 58
    // and 21. The sample must restore cleanly as it stands, because that test spoils it one case
    // at a time.
    s->windowLeft = 93;
    s->cursorColumn = 37;
    s->cursorRow = 23;
    s->paletteGroup = 3;
    s->paletteRow = 20;
    s->glyphVariant = 2;
    s->mark.column = 4;
    s->mark.row = 6;
    s->mark.windowLeft = 61;
    s->mark.windowTop = 19;
    s->mark.replacedGlyph = -7;
    s->copiedGlyph = 4100;
    // The trailing NUL counts towards each name's length, so the first name is three characters
    // long and a restore that stopped at the NUL would fail. Name 7 is then replaced by eight
    // characters without one.
    for (std::size_t d = 0; d < s->drawingNames.size(); ++d) {
        s->drawingNames[d] = std::string("n") + static_cast<char>('0' + d) + std::string(1, '\0');
    }
    s->drawingNames[7] = "LONGNAME";
    for (int d = 0; d < drawingCount; ++d) {
        for (int w = 0; w < drawingWords; ++w) {
            const auto i = static_cast<std::size_t>(d * drawingWords + w);
            // The values lie between -400 and 8599, so negative words are covered: word 0 gets
            // -400, word 1 gets -363 and word 11 gets 407 - 400 = 7. The subtraction is unsigned;
            // the cast to Int brings the sign back.
            s->drawingStore.setAt(d, static_cast<std::uint16_t>(w),
                                  static_cast<Int>(i * 37 % 9000 - 400));
        }
    }
    // Since 13 is odd, the bytes take all 256 values before repeating: byte 0 is 1, byte 1 is 14,
    // byte 20 is 261 - 256 = 5.
    s->glyphTable.rewriteHalf(1, [](std::span<std::uint8_t> upper) {
        for (std::size_t i = 0; i < upper.size(); ++i) {
            upper[i] = static_cast<std::uint8_t>(i * 13 + 1);
        }
    });
    return s;
}

// Drawings 0, 3 and 7 are marked; read backwards it would be 0, 4 and 7, so a reversed order shows
// up too.
constexpr std::array<bool, drawingCount> someMarks{true,  false, false, true,
                                                   false, false, false, true};

TEST(SessionFile, ASessionComesBackExactly) {
    const auto original = sampleState();
    for (bool ended : {false, true}) {
        const Bytes data = sessionData(*original, someMarks);
        const SessionFile file = decodeSessionFile(encodeSessionFile(data, ended));
        EXPECT_EQ(file.endedByExit, ended);
        auto restored = std::make_unique<EditorState>();
        std::array<bool, drawingCount> marks{};
        restoreSession(file.data, *restored, marks);
        EXPECT_EQ(marks, someMarks);
        // Equal bytes prove only that writing and reading agree. A value missing from both would
        // pass here, so the checks that follow compare restored members directly.
        EXPECT_EQ(sessionData(*restored, marks), data);
        EXPECT_TRUE(
            std::ranges::equal(restored->drawingStore.words(), original->drawingStore.words()));
        EXPECT_EQ(restored->drawingNames, original->drawingNames);
        EXPECT_EQ(restored->driveLetter, "b");
        EXPECT_EQ(restored->windowLeft, 93);
        EXPECT_EQ(restored->copiedGlyph, 4100);
        const auto upper = restored->glyphTable.halfBytesOf(1);
        const auto expected = original->glyphTable.halfBytesOf(1);
        EXPECT_TRUE(std::equal(upper.begin(), upper.end(), expected.begin()));
        const auto lower = restored->glyphTable.halfBytesOf(0);
        EXPECT_TRUE(std::all_of(lower.begin(), lower.end(), [](std::uint8_t b) { return b == 0; }))
            << "the lower half comes from its glyph file, not from the session";
    }
}

// Dialogues draw their text through the cursor: where it stands is no change of the session.
// Cursor and corner mark outside the window come back inside it; the drawings are taken up.
TEST(SessionFile, TheCursorAloneIsNoChangeAndComesBackInsideTheWindow) {
    auto s = sampleState();
    const Bytes before = sessionVersion(*s, someMarks);
    s->cursorColumn = 39; // where a line of the message box ends
    s->cursorRow = 24;
    // Unlike sessionVersion, sessionData keeps the cursor, so these bytes carry 39 and 24, which
    // restoring turns into 37 and 23.
    const Bytes moved = sessionData(*s, someMarks);
    EXPECT_EQ(sessionVersion(*s, someMarks), before);
    s->glyphVariant = 1;
    EXPECT_NE(sessionVersion(*s, someMarks), before);
    auto restored = std::make_unique<EditorState>();
    std::array<bool, drawingCount> marks{};
    restoreSession(moved, *restored, marks);
    EXPECT_EQ(restored->cursorColumn, 37);
    EXPECT_EQ(restored->cursorRow, 23);
    // A mark out of range is not pulled to the nearest edge: column 296 comes back as 1, and
    // windowLeft, which was 61, becomes 1 with it.
    s->mark.column = 296; // a pixel position
    restoreSession(sessionData(*s, someMarks), *restored, marks);
    EXPECT_EQ(restored->mark.column, 1);
    EXPECT_EQ(restored->mark.windowLeft, 1);
    EXPECT_TRUE(std::ranges::equal(restored->drawingStore.words(), s->drawingStore.words()));
    s->glyphVariant = 0;
    const Bytes unchanged = sessionVersion(*s, someMarks);
    // This is the last cell of the last drawing, so a version that stopped early would miss it.
    // The change is taken back before the next baseline is made.
    s->drawingStore.set(80, 130, 7, add16(s->drawingStore.cell(80, 130, 7), 1));
    EXPECT_NE(sessionVersion(*s, someMarks), unchanged) << "a cell changed";
    s->drawingStore.set(80, 130, 7, sub16(s->drawingStore.cell(80, 130, 7), 1));
    const Bytes glyphsBefore = sessionVersion(*s, someMarks);
    s->glyphTable.setWord(4096, 0, static_cast<std::uint16_t>(s->glyphTable.word(4096, 0) ^ 1));
    EXPECT_NE(sessionVersion(*s, someMarks), glyphsBefore) << "an upper glyph changed";
}

// Every way a file can be broken is refused, and the state it was to go into stays as it was.
TEST(SessionFile, DamagedFilesAreRefusedWhole) {
    const Bytes good = encodeSessionFile(sessionData(*sampleState(), someMarks), false);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // Header fields are hit one by one: version at byte 16, end flag at 18, data length at 20,
    // check at 28. The good file has its end flag unset, so 1 is a legal value there and must
    // still be refused. Flipping bits with ^ changes a byte whatever it held.
    const Case cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"header only", [](Bytes& f) { f.resize(20); }},
        {"cut short by one", [](Bytes& f) { f.pop_back(); }},
        {"cut in half", [](Bytes& f) { f.resize(f.size() / 2); }},
        {"a byte more", [](Bytes& f) { f.push_back(0); }},
        {"another mark", [](Bytes& f) { f[0] = 'v'; }},
        {"another version", [](Bytes& f) { f[16] = 2; }},
        {"the end flag flipped", [](Bytes& f) { f[18] = 1; }},
        {"a wrong data length", [](Bytes& f) { f[20] ^= 1; }},
        {"a wrong check", [](Bytes& f) { f[28] ^= 0x80; }},
        {"a byte of data changed", [](Bytes& f) { f[f.size() / 2] ^= 0x10; }},
        {"the last byte changed", [](Bytes& f) { f.back() ^= 0xFF; }},
        {"garbage", [](Bytes& f) { std::fill(f.begin(), f.end(), std::uint8_t{0x5A}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = good;
        c.damage(file);
        // Decoding takes no EditorState, so a throw here comes before restoreSession could touch
        // one.
        EXPECT_THROW(decodeSessionFile(file), SessionFileError);
    }
}

TEST(SessionFile, ValuesOutOfRangeAreRefusedAndTheStateIsUntouched) {
    // The bytes go from sessionData straight to restoreSession without the file wrapping, so the
    // refusal has to come from the range checks.
    const std::vector<std::pair<const char*, std::function<void(EditorState&)>>> cases = {
        {"drawing size", [](EditorState& s) { s.drawingColumns = 99; }},
        {"drawing number", [](EditorState& s) { s.currentDrawing = 8; }},
        {"window past a small drawing",
         [](EditorState& s) {
             // The limit depends on the drawing size: 93 is accepted with 130 columns, as in the
             // sample, but not with 98.
             s.drawingColumns = 98;
             s.windowLeft = 93;
         }},
        {"window top", [](EditorState& s) { s.windowTop = 58; }},
        {"palette row", [](EditorState& s) { s.paletteRow = 21; }},
        {"palette group", [](EditorState& s) { s.paletteGroup = -1; }},
        {"glyph set", [](EditorState& s) { s.glyphSetLetter = "X"; }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        auto bad = sampleState();
        spoil(*bad);
        const Bytes data = sessionData(*bad, someMarks);
        auto target = std::make_unique<EditorState>();
        // The 77, the starting name and the cleared marks stand for the state before the call; a
        // restore that copied any of them before finishing its checks would be caught.
        target->drawingStore.set(5, 0, 0, 77);
        std::array<bool, drawingCount> marks{};
        EXPECT_THROW(restoreSession(data, *target, marks), SessionFileError);
        EXPECT_EQ(target->drawingStore.cell(5, 0, 0), 77);
        EXPECT_EQ(target->drawingNames[0], "1hp");
        EXPECT_EQ(marks, (std::array<bool, drawingCount>{}));
    }
}

} // namespace
} // namespace varnok::test

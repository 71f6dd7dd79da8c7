#include "core/state.hpp"

namespace varnok {

namespace {
std::size_t glyphWordIndex(long long glyph, long long row) {
    checkIndex(glyph, 0, glyphCount - 1);
    checkIndex(row, 0, 7);
    const long long half = glyph / glyphsPerHalf;
    return static_cast<std::size_t>(half * glyphsPerHalf * 8 + (glyph % glyphsPerHalf) +
                                    glyphsPerHalf * row);
}

std::size_t drawingWordIndex(long long row, long long column, long long drawing) {
    checkIndex(row, 0, drawingRows - 1);
    checkIndex(column, 0, drawingMaxColumns - 1);
    checkIndex(drawing, 0, drawingCount - 1);
    return static_cast<std::size_t>(row + drawingRows * column + drawingWords * drawing);
}
} // namespace

std::uint16_t& GlyphTable::word(long long glyph, long long row) {
    return words[glyphWordIndex(glyph, row)];
}
std::uint16_t GlyphTable::word(long long glyph, long long row) const {
    return words[glyphWordIndex(glyph, row)];
}
std::span<std::uint8_t, halfBytes> GlyphTable::halfBytesOf(int half) {
    checkIndex(half, 0, 1);
    auto* first = reinterpret_cast<std::uint8_t*>(words.data()) + half * halfBytes;
    return std::span<std::uint8_t, halfBytes>(first, halfBytes);
}

Int& DrawingStore::cell(long long row, long long column, long long drawing) {
    return words[drawingWordIndex(row, column, drawing)];
}
Int DrawingStore::cell(long long row, long long column, long long drawing) const {
    return words[drawingWordIndex(row, column, drawing)];
}
std::span<std::uint8_t, drawingWords * 2> DrawingStore::blockBytes(long long drawing) {
    checkIndex(drawing, 0, drawingCount - 1);
    auto* first = reinterpret_cast<std::uint8_t*>(words.data()) + drawing * drawingWords * 2;
    return std::span<std::uint8_t, drawingWords * 2>(first, drawingWords * 2);
}

bool markInPlace(const EditorState& state) {
    const Int row = add16(state.markWindowTop, state.markRow);
    const Int column = add16(state.markWindowLeft, state.markColumn);
    return state.drawingStore.cell(row, column, state.currentDrawing) == markGlyph;
}

Int selectedGlyph(const EditorState& state) {
    return add16(128, add16(mul16(84, state.paletteGroup), mul16(4, state.paletteRow)));
}

Int& windowCell(EditorState& state, long long column, long long row) {
    return state.drawingStore.cell(state.windowTop + row, state.windowLeft + column,
                                   state.currentDrawing);
}

Int& cursorCell(EditorState& state) {
    return windowCell(state, state.cursorColumn, state.cursorRow);
}

} // namespace varnok

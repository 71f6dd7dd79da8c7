/*
 * Reads the seven printer codes into the editor state and builds the escape sequences from them.
 * readPrinterCodes must run before the builders that use the codes, since they take them from the
 * state at each call.
 */
#include "print/printer_codes.hpp"

namespace varnok {

namespace {
constexpr std::uint8_t escape = 27;
constexpr int codeCount = 7;

// position counts from 1, as in P1 to P7.
std::uint8_t code(const EditorState& state, int position) {
    return toByte(element(state.printerCodes, position - 1));
}
} // namespace

std::string printerCodeFileName(const EditorState& state) {
    return state.driveLetter + ":VNK-PRN.CDE";
}

void readPrinterCodes(Context& ctx) {
    EditorState& s = ctx.state;
    ctx.disks.openTextFile(printerCodeFileName(s), FileMode::read);
    const std::array<ValueKind, codeCount> kinds{
        ValueKind::integer, ValueKind::integer, ValueKind::integer, ValueKind::integer,
        ValueKind::integer, ValueKind::integer, ValueKind::integer};
    const std::vector<Value> values = ctx.disks.readRecord(kinds);
    // Checked before a code is stored, so a short record leaves the earlier codes as they were.
    if (values.size() != codeCount) {
        fail(err::inputPastEnd);
    }
    for (int i = 0; i < codeCount; ++i) {
        element(s.printerCodes, i) = values[static_cast<std::size_t>(i)].integer;
    }
    ctx.disks.closeFile(textFileNumber);
}

std::array<std::uint8_t, 2> printerResetBytes() {
    return {escape, 64};
}

std::array<std::uint8_t, 3> fastLineFeedBytes(const EditorState& state) {
    return {escape, code(state, 1), code(state, 2)};
}

std::array<std::uint8_t, 4> graphicsCodeBytes(const EditorState& state) {
    return {escape, code(state, 5), code(state, 6), code(state, 7)};
}

std::array<std::uint8_t, 5> passAdvanceBytes(const EditorState& state, Pass pass) {
    const std::uint8_t p3 = code(state, 3);
    // P4 is not made a byte first: 256 still fits after a four-pin pass, as 255. A P4 of 24 gives
    // 23, or 11 after two pins.
    const std::uint8_t advance = toByte(advanceValue(element(state.printerCodes, 3), pass));
    return {escape, p3, advance, 10, 13};
}

} // namespace varnok

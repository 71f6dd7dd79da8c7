// Drawing, glyph, set and printer code files as the editor loads and then uses them: the input is
// one file (its kind chosen by the first byte), put on the drive; then a fixed session loads it,
// draws, shows the overview, prints in both modes, loads the set and saves again.

#include <fstream>

#include "fuzz_check.hpp"
#include "fuzz_session.hpp"

namespace {
const char* const fileNames[] = {"VNK-ART.FUZ", "VNK-CHRU.DAE", "VNK-ART4.FLS", "VNK-PRN.CDE",
                                 "VNK-CHR.DAE"};

// Two bytes per key: the key and its shift byte (see BytesKeyboard).
std::vector<std::uint8_t> session() {
    const auto f = [](int n) { return static_cast<std::uint8_t>(0xE0 + n - 1); };
    std::vector<std::uint8_t> keys;
    const auto press = [&](std::uint8_t key, std::uint8_t shifts = 0) {
        keys.push_back(key);
        keys.push_back(shifts);
    };
    const auto type = [&](const char* text) {
        for (; *text != 0; ++text) {
            press(static_cast<std::uint8_t>(*text));
        }
    };
    press(f(3)), type("FUZ\r");     // load the drawing
    press(26, 4), press(27);        // Ctrl-Z overview, then any key back
    press(f(8)), type("f\r");       // fast printing
    press(f(8)), type("c\r2\rn\r"); // corrected, two strikes, negative
    press(f(2)), type("L\r");       // load the set
    press(f(9)), type("FUZ\r");     // save again
    press(f(10)), type("y\ry\r");   // exit, saving the upper half
    return keys;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& drive = varnok::fuzz::fuzzDrive();
    const char* name = fileNames[data[0] % std::size(fileNames)];
    std::ofstream(drive / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    std::ofstream(drive / "VNK-PRN.CDE", std::ios::binary | std::ios::app); // exists, maybe empty
    static const std::vector<std::uint8_t> keys = session();
    varnok::fuzz::BytesKeyboard keyboard(keys);
    varnok::fuzz::runEditor(keyboard, drive, (data[0] & 0x80) != 0);
    return 0;
}

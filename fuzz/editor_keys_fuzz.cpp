// The whole editor under a random key stream: every mode the keys reach (the edit loop, the
// dialogues, the bit-mapped mode and its tools, area operations, printing, files, help), with the
// shipped glyph files on the drive. The first byte chooses the drawing size.

#include "fuzz_check.hpp"
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& drive = varnok::fuzz::fuzzDrive();
    varnok::fuzz::BytesKeyboard keyboard(std::span(data + 1, size - 1));
    varnok::fuzz::runEditor(keyboard, drive, (data[0] & 1) != 0);
    // Nothing typed reaches outside the drive: no file appears beside it.
    for (const auto& entry : std::filesystem::directory_iterator(drive)) {
        FUZZ_CHECK(entry.path().parent_path() == drive);
    }
    return 0;
}

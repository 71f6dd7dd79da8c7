// What a user types outside the drawing: the command line, the input-line editor and the values
// it splits, window text input as it is mapped to the code page, and glyph sources for the glyph
// compiler. The first byte chooses which; each fails only in the ways it documents.

#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "fuzz_session.hpp"
#include "glyphc/glyph_source.hpp"
#include "machine/code_page_437.hpp"
#include "machine/input_line.hpp"
#include "program/command_line.hpp"

namespace {

void commandLine(std::string_view text) {
    std::vector<std::string> arguments;
    std::string::size_type start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0') {
            arguments.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    try {
        (void)varnok::app::parseCommandLine(arguments);
    } catch (const varnok::app::CommandLineError&) {
    }
}

void inputLine(std::span<const std::uint8_t> keys) {
    varnok::Screen screen;
    varnok::setTextMode(screen);
    varnok::fuzz::BytesKeyboard keyboard(keys);
    const varnok::ValueKind kinds[] = {varnok::ValueKind::text, varnok::ValueKind::integer};
    try {
        const auto values = varnok::inputLine(screen, keyboard, "NAME, NUMBER", kinds, false);
        FUZZ_CHECK(values.size() == 2);
        FUZZ_CHECK(values[0].text.size() <= varnok::maxInputLength);
    } catch (const varnok::ProgramExit&) {
    }
}

void windowText(std::string_view utf8) {
    const std::string codes = varnok::cp437FromUtf8(utf8);
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        FUZZ_CHECK(code >= 32 && code != 127); // never a control code
    }
    FUZZ_CHECK(varnok::cp437FromUtf8(varnok::utf8FromCp437(codes)) == codes);
}

void glyphSource(std::string_view text) {
    try {
        const auto source =
            varnok::glyphs::parseGlyphSource(text, "fuzz.glyphs", varnok::glyphs::maxGlyphNumber);
        for (const auto& glyph : source.glyphs) {
            FUZZ_CHECK(glyph.number >= 0 && glyph.number <= varnok::glyphs::maxGlyphNumber);
        }
    } catch (const varnok::glyphs::SourceError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 4) {
    case 0:
        commandLine(text);
        break;
    case 1:
        inputLine(rest);
        break;
    case 2:
        windowText(text);
        break;
    default:
        glyphSource(text);
        break;
    }
    return 0;
}

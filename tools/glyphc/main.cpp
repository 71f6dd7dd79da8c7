// glyphc: checks the glyph sources and turns them into what the program is built from.
//   glyphc font FONT -o FILE.cpp                         the text font as C++
//   glyphc set FONT COMMON SET -o VNK-CHR.DAx            a lower-half glyph file
//   glyphc embed FILE-E FILE-G -o FILE.cpp               both glyph files as C++
//   glyphc names SET-E SET-G -o FILE.cpp                 the palette entries' names as C++

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

#include "glyphc/code_generation.hpp"
#include "glyphc/glyph_set.hpp"

namespace {

using namespace varnok::glyphs;

// Binary mode keeps glyph bytes and generated line ends from being translated on platforms that
// would do so.
void writeFile(const std::string& path, std::span<const char> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here as well, because write() leaves a stream that has already failed
    // in that state.
    if (!out) {
        throw std::runtime_error(path + ": cannot be written");
    }
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    // istreambuf_iterator delivers the raw bytes; an istream_iterator would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font and set commands both load the font through here, so they share the limit of 255 and
// the check of the characters.
SourceFile readFont(const std::string& path) {
    auto font = readGlyphSource(path, 255);
    checkFont(font);
    return font;
}

void compileFont(const std::string& fontPath, const std::string& output) {
    // The text is complete before the output is opened, so a fault in the font leaves an earlier
    // output file untouched.
    const auto text = fontSource(readFont(fontPath));
    writeFile(output, text);
}

void compileSet(const std::string& fontPath, const std::string& commonPath,
                const std::string& setPath, const std::string& output) {
    const auto font = readFont(fontPath);
    // The parser's limit here is 8191, not the lower half's 4095: a glyph numbered 5000 gets
    // through this reading and reaches assembleLowerHalf.
    const auto common = readGlyphSource(commonPath, maxGlyphNumber);
    const auto set = readGlyphSource(setPath, maxGlyphNumber);
    const auto bytes = lowerHalfFile(assembleLowerHalf(font, common, set));
    // The span only points into bytes, which must live until writeFile returns.
    writeFile(output, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Both paths have the same type, so swapping them would compile; keep E before G here and in the
// call below.
void embed(const std::string& setE, const std::string& setG, const std::string& output) {
    const auto text = shippedGlyphsSource(readFile(setE), readFile(setG));
    writeFile(output, text);
}

void names(const std::string& setE, const std::string& setG, const std::string& output) {
    // Takes the glyph sources, unlike embed, which takes the compiled glyph files.
    const auto text = paletteNamesSource(readGlyphSource(setE, maxGlyphNumber),
                                         readGlyphSource(setG, maxGlyphNumber));
    writeFile(output, text);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks the glyph sources and compiles the font and the glyph sets."};
    // Exactly one subcommand is accepted per run. That is why the subcommands can share output,
    // and font and set can share fontPath, without overwriting each other's values.
    app.require_subcommand(1);
    std::string output;

    std::string fontPath;
    auto* font = app.add_subcommand("font", "generate the text font as C++");
    font->add_option("font", fontPath, "font source")->required();
    font->add_option("-o,--output", output, "C++ file to write")->required();

    std::string commonPath;
    std::string setPath;
    auto* set = app.add_subcommand("set", "compile a glyph set into its lower-half glyph file");
    set->add_option("font", fontPath, "font source")->required();
    set->add_option("common", commonPath, "source of the glyphs common to both sets")->required();
    set->add_option("set", setPath, "source of the set's own glyphs")->required();
    set->add_option("-o,--output", output, "glyph file to write")->required();

    std::string fileE;
    std::string fileG;
    auto* embedCommand = app.add_subcommand("embed", "generate C++ holding both glyph files");
    embedCommand->add_option("file-e", fileE, "glyph file of set E")->required();
    embedCommand->add_option("file-g", fileG, "glyph file of set G")->required();
    embedCommand->add_option("-o,--output", output, "C++ file to write")->required();

    std::string sourceE;
    std::string sourceG;
    auto* namesCommand = app.add_subcommand("names", "generate C++ naming the palette entries");
    namesCommand->add_option("set-e", sourceE, "source of set E's own glyphs")->required();
    namesCommand->add_option("set-g", sourceG, "source of set G's own glyphs")->required();
    namesCommand->add_option("-o,--output", output, "C++ file to write")->required();

    // On --help or a usage error this macro returns from main with CLI11's own exit code, before
    // any file is touched.
    CLI11_PARSE(app, argc, argv);
    try {
        if (font->parsed()) {
            compileFont(fontPath, output);
        } else if (set->parsed()) {
            compileSet(fontPath, commonPath, setPath, output);
        } else if (namesCommand->parsed()) {
            names(sourceE, sourceG, output);
        } else {
            // No test is needed, as embed is the one subcommand left. A new subcommand needs its
            // own branch before this one, or it would run as embed with empty paths.
            embed(fileE, fileG, output);
        }
    } catch (const std::exception& error) {
        // For a SourceError, what() already begins with the file and line, so only the program's
        // name is put in front.
        std::cerr << "glyphc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

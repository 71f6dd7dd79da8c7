#pragma once
// C++ sources generated for the program: the text font and the shipped glyph files.

#include <cstdint>
#include <span>
#include <string>

#include "glyphc/glyph_source.hpp"

namespace varnok::glyphs {

// A source file defining varnok::textFont() from a checked font.
std::string fontSource(const SourceFile& font);

// A source file defining varnok::shippedLowerGlyphFile() over the two complete files.
std::string shippedGlyphsSource(std::span<const std::uint8_t> setE,
                                std::span<const std::uint8_t> setG);

// A source file defining varnok::shippedPaletteName() from the sources of sets E and G: the
// name of each palette entry's first variant, without its "-0".
std::string paletteNamesSource(const SourceFile& setE, const SourceFile& setG);

} // namespace varnok::glyphs

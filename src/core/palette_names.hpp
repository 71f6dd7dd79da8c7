#pragma once
// The names of the palette entries of the shipped glyph sets, from the glyph sources ("resistor",
// "and-tl", ...), so the window title can say what Enter would place.

#include <string_view>

namespace varnok {

// The name of the palette entry whose first variant is the glyph, in set 'E' or 'G' (any other
// letter: E); empty for a glyph that is not the first variant of an entry.
std::string_view shippedPaletteName(char setLetter, int glyph);

} // namespace varnok

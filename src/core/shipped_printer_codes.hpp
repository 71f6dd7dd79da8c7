#pragma once
// The printer code file that the first start puts on the default drive A beside the glyph
// files, so that F8 prints before anyone has entered codes: those of the eight-pin printer the
// print preview models (line spacing in 216ths of an inch, graphics at 120 dots per inch).

#include <array>
#include <filesystem>
#include <string>

#include "machine/numeric.hpp"

namespace varnok {

// ESC 3 24 between fast lines, ESC 3 n between corrected passes, ESC L n1 n2 with 960 dots.
inline constexpr std::array<Int, 7> shippedPrinterCodes{51, 24, 51, 13, 76, 192, 3};

// The file VNK-PRN.CDE of those codes, as the start-up writes codes entered by hand.
std::string shippedPrinterCodeFile();
// Writes it into the directory when no VNK-PRN.CDE (in any case of letters) is there; one that
// is there is never touched. Throws std::runtime_error when it cannot be written.
void installShippedPrinterCodeFileIfMissing(const std::filesystem::path& directory);

} // namespace varnok

#pragma once
// Printed paper as PDF pages at its true size: the paper's width, and the length of a sheet of
// continuous paper (11 inches) or as much more as the job used. Each dot is a square of 1/72
// inch where the pins struck, as grey as the PNG preview shows it.

#include <cstdint>
#include <span>
#include <vector>

#include "print_preview/print_preview.hpp"

namespace varnok {

inline constexpr double sheetLengthInches = 11;

// One page for each paper.
std::vector<std::uint8_t> printedPapersAsPdf(std::span<const PrintedPaper> papers);

} // namespace varnok

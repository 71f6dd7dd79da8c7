#pragma once
// A printer file holds every job sent to it, one after the other. Each job begins with a reset
// (ESC @), and printing may end with one too, so a job is a stretch of the stream from a reset
// to the next that strikes at least one dot; stretches without a dot only move the paper.

#include <cstdint>
#include <span>
#include <vector>

#include "print_preview/print_preview.hpp"

namespace varnok {

// The paper of each job of the stream, each on fresh paper, in order; a stream that prints
// nothing is one blank paper (the whole stream's).
std::vector<PrintedPaper> printedJobs(std::span<const std::uint8_t> stream,
                                      double paperWidthInches = 8.5);

} // namespace varnok

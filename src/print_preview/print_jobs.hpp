#pragma once
// A printer file holds every job sent to it, one after the other. Each job begins with a reset
// (ESC @), and printing may end with one too, so a job is a stretch of the stream from a reset
// to the next that strikes at least one dot; stretches without a dot only move the paper.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "print_preview/print_preview.hpp"

namespace varnok {

// Hands the paper of each job of the stream to `page`, in order, each on fresh paper, as soon as
// the job ends, so that only one job's paper is held however many the stream has; a stream that
// prints nothing gives one blank paper (the whole stream's). The papers carry no diagnostics:
// those of the whole stream are returned, with the number of jobs read (readPrinterJobs).
StreamReading forEachPrintedJob(std::span<const std::uint8_t> stream, double paperWidthInches,
                                const std::function<void(const PrintedPaper&)>& page);

// The papers of forEachPrintedJob all at once, for a stream known to be short (one job).
std::vector<PrintedPaper> printedJobs(std::span<const std::uint8_t> stream,
                                      double paperWidthInches = 8.5);

} // namespace varnok

/*
 * Filters the jobs that readPrinterJobs finds down to the papers with a dot on them; when none has
 * one, the stream is read a second time as a single paper, so the caller still gets a page.
 */
#include "print_preview/print_jobs.hpp"

namespace varnok {

StreamReading forEachPrintedJob(std::span<const std::uint8_t> stream, double paperWidthInches,
                                const std::function<void(const PrintedPaper&)>& page) {
    bool printed = false;
    StreamReading reading = readPrinterJobs(stream, paperWidthInches, [&](PrintedPaper& paper) {
        // The returned count of jobs includes stretches without a dot, so it can be higher than
        // the number of calls to page.
        if (paper.dots > 0) {
            printed = true;
            page(paper);
        }
    });
    if (!printed) {
        // Nothing struck anywhere: the paper holds no row, however long the stream.
        PrintedPaper blank = interpretPrinterStream(stream, paperWidthInches);
        blank.diagnostics.clear();
        blank.diagnosticsLeftOut = 0;
        page(blank);
    }
    return reading;
}

std::vector<PrintedPaper> printedJobs(std::span<const std::uint8_t> stream,
                                      double paperWidthInches) {
    std::vector<PrintedPaper> papers;
    forEachPrintedJob(stream, paperWidthInches,
                      [&](const PrintedPaper& paper) { papers.push_back(paper); });
    return papers;
}

} // namespace varnok

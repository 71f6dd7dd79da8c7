#include "print_preview/print_jobs.hpp"

#include <algorithm>

namespace varnok {

namespace {

struct Stretch {
    std::size_t begin;
    std::size_t end;
    long long dots;
    long long lengthAtEnd; // of the whole stream's paper
};

// The stretches between resets, found by the printer model itself, so bytes 27, 64 inside a bit
// image never split a job.
std::vector<Stretch> stretchesOf(const PrintedPaper& whole, std::size_t size) {
    std::vector<Stretch> stretches;
    Stretch current{0, size, 0, 0};
    long long dotsAtStart = 0;
    for (const PrintedPaper::Reset& reset : whole.resets) {
        if (reset.offset == 0) {
            continue;
        }
        stretches.push_back(
            {current.begin, reset.offset, reset.dotsBefore - dotsAtStart, reset.lengthBefore});
        current.begin = reset.offset;
        dotsAtStart = reset.dotsBefore;
    }
    stretches.push_back({current.begin, size, whole.dots - dotsAtStart, whole.lengthUnits});
    return stretches;
}

} // namespace

std::vector<PrintedPaper> printedJobs(std::span<const std::uint8_t> stream,
                                      double paperWidthInches) {
    PrintedPaper whole = interpretPrinterStream(stream, paperWidthInches);
    std::vector<Stretch> jobs = stretchesOf(whole, stream.size());
    std::erase_if(jobs, [](const Stretch& stretch) { return stretch.dots == 0; });
    if (jobs.empty()) {
        return {std::move(whole)};
    }
    // One job from the start of the stream is what the whole paper shows up to the job's end:
    // the model reads the stream in order, and nothing after it strikes a dot.
    if (jobs.size() == 1 && jobs.front().begin == 0) {
        whole.lengthUnits = jobs.front().lengthAtEnd;
        std::erase_if(whole.diagnostics, [&](const PreviewDiagnostic& diagnostic) {
            return diagnostic.offset >= jobs.front().end;
        });
        return {std::move(whole)};
    }
    std::vector<PrintedPaper> papers;
    for (const Stretch& job : jobs) {
        papers.push_back(interpretPrinterStream(stream.subspan(job.begin, job.end - job.begin),
                                                paperWidthInches));
    }
    return papers;
}

} // namespace varnok

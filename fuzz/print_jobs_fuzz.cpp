// A printer stream split into its jobs, and the jobs as PDF pages: there is at least one paper
// and never more than the jobs the reading counts; every paper but the lone blank
// one strikes a dot, its strikes lie on it and add up to its count, and its dot rectangles stay
// on it. The PDF has a page per paper.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "pages/paper_pages.hpp"
#include "pages/rectangles.hpp"
#include "print_preview/print_jobs.hpp"

namespace {

void checkPaper(const varnok::PrintedPaper& paper, std::size_t size) {
    for (const varnok::PreviewDiagnostic& diagnostic : paper.diagnostics) {
        FUZZ_CHECK(diagnostic.offset < size);
    }
    long long dots = 0;
    for (const auto& [y, row] : paper.strikes) {
        FUZZ_CHECK(y >= 0 && y + varnok::dotHeightUnits <= paper.lengthUnits);
        FUZZ_CHECK(static_cast<long long>(row.size()) == paper.widthUnits);
        dots = std::accumulate(row.begin(), row.end(), dots);
    }
    FUZZ_CHECK(dots == paper.dots);
    for (const varnok::ColouredRectangle& r : varnok::dotRectangles(paper)) {
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0);
        FUZZ_CHECK(r.x + r.width <= paper.widthUnits + varnok::dotWidthUnits);
        FUZZ_CHECK(r.y + r.height <= paper.lengthUnits);
        FUZZ_CHECK(r.colour >= 1 && r.colour <= varnok::maxPreviewStrikes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the paper: 8.5 inches, or a narrow or wide one.
    const double widths[] = {8.5, 4, 13.6};
    const double width = widths[data[0] % 3];
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    std::vector<varnok::PrintedPaper> jobs;
    const varnok::StreamReading reading = varnok::forEachPrintedJob(
        stream, width, [&](const varnok::PrintedPaper& paper) { jobs.push_back(paper); });
    const varnok::PrintedPaper whole = varnok::interpretPrinterStream(stream, width);
    FUZZ_CHECK(!jobs.empty());
    FUZZ_CHECK(jobs.size() <= std::max<std::size_t>(reading.jobs, 1));
    for (const varnok::PrintedPaper& paper : jobs) {
        checkPaper(paper, stream.size());
        FUZZ_CHECK(paper.dots > 0 || jobs.size() == 1);
    }
    FUZZ_CHECK(jobs.front().dots > 0 || whole.dots == 0);
    const std::vector<std::uint8_t> pdf = varnok::printedPapersAsPdf(jobs);
    const std::string_view document(reinterpret_cast<const char*>(pdf.data()), pdf.size());
    FUZZ_CHECK(document.starts_with("%PDF-"));
    FUZZ_CHECK(document.find("/Count " + std::to_string(jobs.size())) != std::string_view::npos);
    return 0;
}

#include "print_preview/print_jobs.hpp"

namespace varnok {

std::vector<std::span<const std::uint8_t>> splitPrinterJobs(std::span<const std::uint8_t> stream,
                                                            double paperWidthInches) {
    // The resets are found by the printer model itself, so bytes 27, 64 inside a bit image
    // never split a job.
    const PrintedPaper whole = interpretPrinterStream(stream, paperWidthInches);
    std::vector<std::size_t> starts{0};
    for (const std::size_t reset : whole.resets) {
        if (reset != 0) {
            starts.push_back(reset);
        }
    }
    std::vector<std::span<const std::uint8_t>> jobs;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : stream.size();
        const auto part = stream.subspan(starts[k], end - starts[k]);
        if (!interpretPrinterStream(part, paperWidthInches).strikes.empty()) {
            jobs.push_back(part);
        }
    }
    if (jobs.empty()) {
        jobs.push_back(stream);
    }
    return jobs;
}

} // namespace varnok

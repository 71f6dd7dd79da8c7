// The print preview on any byte stream: it ends, reports only offsets inside the stream, puts
// every dot on the paper within the length it follows, and the rendered picture has the size
// the paper gives.

#include <cstdint>
#include <span>

#include "fuzz_check.hpp"
#include "print_preview/print_preview.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    const varnok::PrintedPaper paper = varnok::interpretPrinterStream(stream);
    for (const varnok::PreviewDiagnostic& diagnostic : paper.diagnostics) {
        FUZZ_CHECK(diagnostic.offset < size);
        FUZZ_CHECK(!diagnostic.message.empty());
    }
    const long long longest =
        varnok::maxPaperLengthInches * varnok::previewUnitsPerInchY + 8 * varnok::dotHeightUnits;
    FUZZ_CHECK(paper.lengthUnits >= 0 && paper.lengthUnits <= longest);
    for (const auto& [y, row] : paper.strikes) {
        FUZZ_CHECK(y >= 0 && y + varnok::dotHeightUnits <= paper.lengthUnits);
        FUZZ_CHECK(static_cast<long long>(row.size()) == paper.widthUnits);
    }
    const varnok::PreviewImage image = varnok::renderPrintedPaper(paper, 18);
    FUZZ_CHECK(image.width == 153); // 8.5 inches
    FUZZ_CHECK(static_cast<long long>(image.strikes.size()) ==
               static_cast<long long>(image.width) * image.height);
    return 0;
}

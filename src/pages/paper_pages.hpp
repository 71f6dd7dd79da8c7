#pragma once
// Printed paper as PDF pages at its true size: the paper's width, and the length of a sheet of
// continuous paper (11 inches) or as much more as the job used. Each dot is a square of 1/72
// inch where the pins struck, as grey as the PNG preview shows it. Or each paper laid on a sheet
// (A4, Letter, a printer's media), whole: at its true size where it fits, scaled down where not.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pages/cairo_document.hpp"
#include "pages/page_layout.hpp"
#include "print_preview/print_jobs.hpp"
#include "print_preview/print_preview.hpp"

namespace varnok {

inline constexpr double sheetLengthInches = 11;

// The greys of the preview (darker with every strike), or every struck dot black, as a printer
// is best given it: a grey dot would only be halftoned.
enum class Ink { strikeGreys, black };

// How the pages are drawn: the paper's own size or a sheet it is laid on, and the ink.
struct PaperLayout {
    std::optional<Sheet> sheet;
    Ink ink = Ink::strikeGreys;
};

inline constexpr const char* paperTitle = "varnok drawing";

// A PDF document of papers drawn one page at a time, its bytes handed to the sink as cairo
// writes them: a stream of any number of jobs is drawn holding one page.
class PaperPdf {
  public:
    explicit PaperPdf(CairoDocument::ByteSink sink, PaperLayout layout = {})
        : sink_(std::move(sink)), layout_(std::move(layout)) {}
    void addPage(const PrintedPaper& paper);
    // Ends the document; it needs at least one page.
    void finish();

  private:
    CairoDocument::ByteSink sink_;
    PaperLayout layout_;
    std::vector<Rgb> greys_;
    std::optional<CairoDocument> document_;
};

// One page for each paper.
std::vector<std::uint8_t> printedPapersAsPdf(std::span<const PrintedPaper> papers);

// One page for each job of the printer stream (printer files and the jobs of the CUPS target),
// drawn one at a time as the stream is read.
std::vector<std::uint8_t> printerStreamAsPdf(std::span<const std::uint8_t> stream,
                                             double paperWidthInches = 8.5,
                                             const PaperLayout& layout = {});

} // namespace varnok

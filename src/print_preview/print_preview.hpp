#pragma once
// An eight-pin dot-matrix printer read back from the bytes it was sent: where its pins struck
// the paper. It needs only the stream and the paper width; a code it does not know is reported
// with its byte offset and skipped, never guessed at.
//
// Understood: CR, LF, ESC @ (reset), ESC 0 / 1 / 2 (1/8, 7/72, 1/6 inch spacing), ESC 3 n (n/216),
// ESC A n (n/72), ESC J n (feed n/216 now), the bit images ESC K, L, Y, Z n1 n2 (60, 120, 120 and
// 240 dots per inch) and ESC * m n1 n2 for m 0..6 (60, 120, 120, 240, 80, 72, 90 dots per inch).
// A bit-image byte is one column of eight pins, bit 7 the top pin, pins 1/72 inch apart.
//
// The print line is the paper width less a quarter inch at each side (8 inches, 80 columns, on
// 8.5-inch paper). A dot column that would start at or past its right end first starts a new
// line, as a printer with a full line buffer does: a carriage return and a line feed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace varnok {

// Positions on the paper: horizontal in 1/720 inch (every graphics density is a whole number of
// these), vertical in 1/216 inch (the finest line feed).
inline constexpr long long previewUnitsPerInchX = 720;
inline constexpr long long previewUnitsPerInchY = 216;
// A pin's dot is 1/72 inch across.
inline constexpr long long dotWidthUnits = previewUnitsPerInchX / 72;
inline constexpr long long dotHeightUnits = previewUnitsPerInchY / 72;
// Paper fed further than this is not followed: the rest of the stream is reported and skipped.
inline constexpr long long maxPaperLengthInches = 100;

struct PreviewDiagnostic {
    std::size_t offset; // of the first byte of the code
    std::string message;
};

// What the reader could not follow. Only the first of them are kept, so a stream of nothing else
// costs no more memory than a short one; the rest are counted.
inline constexpr std::size_t keptDiagnostics = 1000;

struct PrintedPaper {
    long long widthUnits = 0;
    // The paper from its top to the lowest point a dot or the feed reached.
    long long lengthUnits = 0;
    // Strike counts of dot positions: row (vertical unit of the dot's top) to one count per
    // horizontal unit of the dot's left edge. Rows without a dot are absent.
    std::map<long long, std::vector<std::uint8_t>> strikes;
    std::vector<PreviewDiagnostic> diagnostics;
    std::size_t diagnosticsLeftOut = 0; // after the kept ones
    long long dots = 0;                 // strikes in all

    int strikesAt(long long x, long long y) const;
};

PrintedPaper interpretPrinterStream(std::span<const std::uint8_t> stream,
                                    double paperWidthInches = 8.5);

// The stream read as a printer file of jobs, in one pass: every reset (ESC @) after the first
// byte ends the job before it, and each job is read on fresh paper as if it had been sent alone
// (a job fed past the length limit is not followed up to the next reset). jobEnded gets each
// job's paper as soon as the job ends, and may take it; only that one paper is held, so memory
// does not grow with the number of jobs. The papers carry no diagnostics: those of the whole
// stream, with their offsets in it, are returned, and how many jobs were read, dots or none.
struct StreamReading {
    std::vector<PreviewDiagnostic> diagnostics;
    std::size_t diagnosticsLeftOut = 0;
    std::size_t jobs = 0;
};
StreamReading readPrinterJobs(std::span<const std::uint8_t> stream, double paperWidthInches,
                              const std::function<void(PrintedPaper&)>& jobEnded);

// The paper at dpi pixels per inch: each pixel holds the strike count (capped at
// maxPreviewStrikes) of the most struck dot whose square covers the pixel's centre.
inline constexpr std::uint8_t maxPreviewStrikes = 15;
struct PreviewImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> strikes; // row-major

    std::uint8_t at(int x, int y) const {
        return strikes[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

PreviewImage renderPrintedPaper(const PrintedPaper& paper, int dpi);

// The shade of paper struck n times: white, then darker with every strike.
std::uint8_t previewGrey(int strikes);

} // namespace varnok

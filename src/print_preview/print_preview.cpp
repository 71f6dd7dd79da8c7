/*
 * Turns printer bytes into counts of pin strikes on paper, and such a paper into pixels and greys.
 * The reader goes through the stream one code at a time, keeping column, height and line spacing
 * between codes; a bit image goes column by column to the strikes and may wrap and feed on its
 * way. Without a job callback everything lands on one paper; with one, a reset hands the paper
 * over and clears it. A feed past the length limit sets a stop flag that silences strikes, feeds
 * and reports for the rest of that paper. Rendering needs only the finished paper.
 */
#include "print_preview/print_preview.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace varnok {

namespace {
constexpr std::uint8_t escape = 27;
constexpr long long sideMarginUnits = previewUnitsPerInchX / 4;
constexpr long long resetLineSpacing = previewUnitsPerInchY / 6;
constexpr long long pinCount = 8;

// Dots per inch of ESC * m, m = 0..6.
constexpr std::array<long long, 7> starDensities{60, 120, 120, 240, 80, 72, 90};

std::string codeName(std::uint8_t code) {
    std::string name = "ESC ";
    // Only a printable code is shown as a character: 64 gives "ESC @ (27 64)", 7 gives "ESC (27
    // 7)".
    if (code > 32 && code < 127) {
        name += static_cast<char>(code);
        name += " ";
    }
    return name + "(27 " + std::to_string(code) + ")";
}

// Where the reader puts what it reads: the paper in hand, the diagnostics, and who gets each
// job's paper when a reset ends the job (nobody: the whole stream is one paper).
struct ReadingInto {
    PrintedPaper& paper;
    // For a single paper these are the paper's own; for jobs they belong to the StreamReading,
    // because they must outlast each paper that endJob replaces.
    std::vector<PreviewDiagnostic>& diagnostics;
    std::size_t& leftOut;
    const std::function<void(PrintedPaper&)>* jobEnded = nullptr;
};

// Holds a reference to the caller's paper and takes the line width from it once, so widthUnits
// must be set before the reader is made: 6120 units (8.5 inches) leave a line of 5760. Every
// branch of step moves position_ forward, which is what ends run.
class StreamReader {
  public:
    StreamReader(std::span<const std::uint8_t> stream, ReadingInto into)
        : stream_(stream), into_(into), paper_(into.paper),
          lineWidth_(paper_.widthUnits - 2 * sideMarginUnits) {}

    void run() {
        while (position_ < stream_.size()) {
            step();
        }
        // The last job has no reset after it, so it is handed over here. An empty stream therefore
        // counts as one job with an empty paper.
        if (byJobs()) {
            (*into_.jobEnded)(paper_);
        }
    }

  private:
    bool byJobs() const { return into_.jobEnded != nullptr; }

    // The job in hand ends at a reset: its paper goes, and the next job starts on fresh paper.
    void endJob() {
        // Kept aside because jobEnded may move the paper away. The column and the line spacing are
        // not touched here: the reset that calls this sets them in both modes.
        const long long width = paper_.widthUnits;
        (*into_.jobEnded)(paper_);
        paper_ = PrintedPaper{};
        paper_.widthUnits = width;
        y_ = 0;
        stopped_ = false;
    }

    void step() {
        // feed reports at this offset, since position_ is already past the code by then: a line
        // feed at byte 40 feeds with position_ at 41.
        codeStart_ = position_;
        const std::uint8_t byte = stream_[position_];
        // Must come before the test for control bytes, as 27 is below 32 too.
        if (byte == escape) {
            escapeCode();
        } else if (byte == 13) {
            x_ = 0;
            ++position_;
        } else if (byte == 10) {
            ++position_;
            feed(lineSpacing_);
        } else if (byte < 32) {
            report(position_, "control byte " + std::to_string(byte) + " is not understood");
            ++position_;
        } else {
            characters();
        }
    }

    // Text is not part of a printed drawing: a run of character bytes is reported as a whole.
    void characters() {
        const std::size_t first = position_;
        while (position_ < stream_.size() && stream_[position_] >= 32) {
            ++position_;
        }
        report(first, std::to_string(position_ - first) + " character byte(s) not rendered");
    }

    // Whether the code at position_ has its count bytes before the stream ends.
    bool hasBytes(std::size_t count) const { return stream_.size() - position_ >= count; }

    void truncated(std::string_view what) {
        report(position_, "the stream ends inside " + std::string(what));
        // Moved only after the report, which needs the offset of the cut code. Being at the end
        // stops run, which still hands over the job in hand.
        position_ = stream_.size();
    }

    void escapeCode() {
        if (!hasBytes(2)) {
            truncated("an ESC code");
            return;
        }
        const std::uint8_t code = stream_[position_ + 1];
        switch (code) {
        case '@':
            // A reset at the very start has no job before it; ending one there would hand out an
            // empty paper first.
            if (byJobs() && position_ > 0) {
                endJob();
            }
            // The height stays as it is: on a single paper, what follows a reset prints below what
            // came before. Only endJob goes back to the top.
            lineSpacing_ = resetLineSpacing;
            x_ = 0;
            position_ += 2;
            return;
        case '0':
            setSpacing(previewUnitsPerInchY / 8);
            return;
        case '1':
            setSpacing(7 * previewUnitsPerInchY / 72);
            return;
        case '2':
            setSpacing(resetLineSpacing);
            return;
        case '3':
        case 'A':
        case 'J':
            spacingWithParameter(code);
            return;
        case 'K':
            bitImage(60, 2);
            return;
        case 'L':
        case 'Y':
            bitImage(120, 2);
            return;
        case 'Z':
            bitImage(240, 2);
            return;
        case '*':
            starBitImage();
            return;
        default:
            report(position_, "unknown code " + codeName(code));
            position_ += 2;
            return;
        }
    }

    void setSpacing(long long units) {
        lineSpacing_ = units;
        position_ += 2;
    }

    void spacingWithParameter(std::uint8_t code) {
        if (!hasBytes(3)) {
            truncated(codeName(code));
            return;
        }
        const long long n = stream_[position_ + 2];
        position_ += 3;
        // ESC 3 24 and ESC A 8 both set 24 units, 1/9 inch. ESC J feeds at once and leaves the
        // spacing for later lines alone. n may be 0, which makes the next line strike over the
        // same rows.
        if (code == '3') {
            lineSpacing_ = n;
        } else if (code == 'A') {
            lineSpacing_ = n * (previewUnitsPerInchY / 72);
        } else {
            feed(n);
        }
    }

    void starBitImage() {
        if (!hasBytes(3)) {
            truncated(codeName('*'));
            return;
        }
        const std::uint8_t mode = stream_[position_ + 2];
        if (mode >= starDensities.size()) {
            report(position_,
                   "unknown bit-image density " + std::to_string(mode) + " of " + codeName('*'));
            position_ += 3;
            return;
        }
        // The mode byte stands before the count, hence 3 where the other images pass 2.
        bitImage(starDensities[mode], 3);
    }

    // A bit image: the two count bytes (low, high) follow the code's countOffset bytes.
    void bitImage(long long dotsPerInch, std::size_t countOffset) {
        if (!hasBytes(countOffset + 2)) {
            truncated("the count of a bit image");
            return;
        }
        const std::size_t start = position_;
        // Low byte first: 44 and 1 give 44 + 256 = 300 columns.
        const std::size_t count =
            stream_[start + countOffset] + std::size_t{256} * stream_[start + countOffset + 1];
        position_ += countOffset + 2;
        const std::size_t present = std::min(count, stream_.size() - position_);
        // Divides without a remainder for every density used here, so columns do not drift: 60
        // dots per inch step 12 units, 80 step 9, 240 step 3.
        const long long step = previewUnitsPerInchX / dotsPerInch;
        const std::size_t data = position_;
        // The data is passed over before a dot is struck, and also when the job has stopped.
        // Otherwise a 27 followed by 64 within the data would be taken for a reset and split the
        // job.
        position_ += present;
        for (std::size_t i = 0; i < present && !stopped_; ++i) {
            dotColumn(stream_[data + i], step);
        }
        if (stopped_) {
            if (!byJobs()) {
                position_ = stream_.size();
            }
        } else if (present < count) {
            // The columns that did arrive have been struck by now; only the missing ones are
            // reported.
            report(start, "the stream ends after " + std::to_string(present) + " of " +
                              std::to_string(count) + " bit-image bytes");
        }
    }

    void dotColumn(std::uint8_t byte, long long step) {
        // Tested before the column is struck, not after the step, so a line that is exactly full
        // feeds only if another column follows. At 60 dots per inch on 8.5-inch paper 480 columns
        // fit (480 * 12 = 5760) and the 481st wraps.
        if (x_ >= lineWidth_) {
            x_ = 0;
            feed(lineSpacing_);
            if (stopped_) {
                return;
            }
        }
        for (long long pin = 0; pin < pinCount; ++pin) {
            // Bit 7 is pin 0: the byte 0x81 strikes at y_ and at y_ + 21.
            if ((byte & (0x80u >> pin)) != 0) {
                strike(sideMarginUnits + x_, y_ + pin * dotHeightUnits);
            }
        }
        x_ += step;
    }

    void strike(long long x, long long y) {
        if (stopped_ || x < 0 || x >= paper_.widthUnits) {
            return;
        }
        // A row gets its memory, one byte per horizontal unit, with its first dot, so empty
        // columns and plain feeds cost none.
        auto [row, added] = paper_.strikes.try_emplace(y);
        if (added) {
            row->second.assign(static_cast<std::size_t>(paper_.widthUnits), 0);
        }
        std::uint8_t& count = row->second[static_cast<std::size_t>(x)];
        // Stays at 255 instead of wrapping to 0, which would read as not struck. The total in dots
        // goes on counting.
        if (count < 255) {
            ++count;
        }
        ++paper_.dots;
        paper_.lengthUnits = std::max(paper_.lengthUnits, y + dotHeightUnits);
    }

    void feed(long long units) {
        if (stopped_) {
            return;
        }
        y_ += units;
        // Exactly 100 inches (21600 units) is still followed; one unit more stops the paper.
        if (y_ > maxPaperLengthInches * previewUnitsPerInchY) {
            report(codeStart_, "the paper is fed past " + std::to_string(maxPaperLengthInches) +
                                   " inches; the rest of the " + (byJobs() ? "job" : "stream") +
                                   " is not followed");
            // Set after the report, because report drops everything once this is true.
            stopped_ = true;
            // On a single paper nothing clears the stop, so the rest is skipped at once. A job is
            // read on without effect, to find the reset that starts the next one.
            if (!byJobs()) {
                position_ = stream_.size();
            }
            return;
        }
        paper_.lengthUnits = std::max(paper_.lengthUnits, y_);
    }

    // What is read of a job that is not followed is not reported either.
    void report(std::size_t offset, std::string message) {
        if (stopped_) {
            return;
        }
        if (into_.diagnostics.size() < keptDiagnostics) {
            into_.diagnostics.push_back({offset, std::move(message)});
        } else {
            ++into_.leftOut;
        }
    }

    std::span<const std::uint8_t> stream_;
    ReadingInto into_;
    PrintedPaper& paper_;
    long long lineWidth_;
    std::size_t position_ = 0;
    std::size_t codeStart_ = 0;
    long long x_ = 0; // from the left end of the print line
    long long y_ = 0; // of the top pin
    long long lineSpacing_ = resetLineSpacing;
    bool stopped_ = false;
};

long long paperWidthUnits(double paperWidthInches) {
    // A width that is not a number fails both comparisons and is refused as 0, before it can reach
    // the rounding.
    const bool inRange = paperWidthInches > 0 && paperWidthInches <= 100;
    const long long widthUnits =
        inRange ? std::llround(paperWidthInches * previewUnitsPerInchX) : 0;
    // Anything up to 370 units is refused, so the print line is at least 11 units wide and a
    // column at its left end does not wrap.
    if (widthUnits <= 2 * sideMarginUnits + dotWidthUnits) {
        throw std::invalid_argument("paper width must be more than half an inch and at most 100");
    }
    return widthUnits;
}

long long ceilDiv(long long a, long long b) {
    const long long q = a / b;
    // Division truncates towards zero, which already rounds a negative quotient up; only a
    // positive one with a remainder needs the extra 1. 7 / 2 gives 4, -7 / 2 gives -3.
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// The first pixel whose centre lies at or after the paper position.
long long firstPixelFrom(long long position, long long unitsPerInch, long long dpi) {
    // Pixel p has its centre at (2p + 1) / (2 * dpi) inch; solved for p in whole numbers, so no
    // rounding error creeps in. At 72 dpi the vertical position 3 gives 216 / 432, rounded up to
    // pixel 1.
    return std::max(0LL, ceilDiv(2 * dpi * position - unitsPerInch, 2 * unitsPerInch));
}
} // namespace

// Asks for the top left corner of a dot, not for the area it covers: with a single dot at (180,
// 0), the position (181, 0) gives 0.
int PrintedPaper::strikesAt(long long x, long long y) const {
    const auto row = strikes.find(y);
    if (row == strikes.end() || x < 0 || x >= static_cast<long long>(row->second.size())) {
        return 0;
    }
    return row->second[static_cast<std::size_t>(x)];
}

PrintedPaper interpretPrinterStream(std::span<const std::uint8_t> stream, double paperWidthInches) {
    PrintedPaper paper;
    paper.widthUnits = paperWidthUnits(paperWidthInches);
    StreamReader(stream, {paper, paper.diagnostics, paper.diagnosticsLeftOut}).run();
    return paper;
}

StreamReading readPrinterJobs(std::span<const std::uint8_t> stream, double paperWidthInches,
                              const std::function<void(PrintedPaper&)>& jobEnded) {
    PrintedPaper paper;
    paper.widthUnits = paperWidthUnits(paperWidthInches);
    StreamReading reading;
    // Needs a name of its own, as the reader keeps a pointer to it while it runs.
    const std::function<void(PrintedPaper&)> counted = [&](PrintedPaper& job) {
        ++reading.jobs;
        jobEnded(job);
    };
    StreamReader(stream, {paper, reading.diagnostics, reading.diagnosticsLeftOut, &counted}).run();
    return reading;
}

PreviewImage renderPrintedPaper(const PrintedPaper& paper, int dpi) {
    if (dpi < 1 || dpi > 2400) {
        throw std::invalid_argument("resolution must be 1 to 2400 dots per inch");
    }
    PreviewImage image;
    // Rounded up to keep a partly covered last pixel: 8.5 inches at 75 dpi are 637.5, so 638. A
    // paper without length still gets one row.
    image.width = static_cast<int>(ceilDiv(paper.widthUnits * dpi, previewUnitsPerInchX));
    image.height =
        static_cast<int>(std::max(1LL, ceilDiv(paper.lengthUnits * dpi, previewUnitsPerInchY)));
    image.strikes.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (const auto& [y, row] : paper.strikes) {
        // Top is included and bottom is not, so dots that only touch share no pixel. Below 72 dpi
        // a dot can miss every centre: at 36 dpi one at height 0 gets 0 to 0 and is not drawn, one
        // at height 3 gets row 0.
        const long long top = firstPixelFrom(y, previewUnitsPerInchY, dpi);
        const long long bottom = std::min<long long>(
            image.height, firstPixelFrom(y + dotHeightUnits, previewUnitsPerInchY, dpi));
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] == 0) {
                continue;
            }
            const auto position = static_cast<long long>(x);
            const long long left = firstPixelFrom(position, previewUnitsPerInchX, dpi);
            const long long right = std::min<long long>(
                image.width, firstPixelFrom(position + dotWidthUnits, previewUnitsPerInchX, dpi));
            const auto count = std::min(row[x], maxPreviewStrikes);
            for (long long py = top; py < bottom; ++py) {
                for (long long px = left; px < right; ++px) {
                    auto& pixel = image.strikes[static_cast<std::size_t>(py * image.width + px)];
                    // The larger count wins, not the sum: dots are 10 units wide but may stand 3
                    // apart, and such neighbours must not look like repeated strikes.
                    pixel = std::max(pixel, count);
                }
            }
        }
    }
    return image;
}

std::uint8_t previewGrey(int strikes) {
    if (strikes <= 0) {
        return 255;
    }
    // Each further strike keeps 70 percent of the shade: 96, 67, 47, and 1 at 15 strikes.
    return static_cast<std::uint8_t>(std::lround(96.0 * std::pow(0.7, strikes - 1)));
}

} // namespace varnok

// varnok-print-preview IN OUT.png|OUT.pdf [--dpi N] [--paper-width INCHES] [--page a4|letter]
// Reads a printer stream as an eight-pin dot-matrix printer would and writes the printed paper
// as a PNG: white paper, each dot a square of 1/72 inch, darker with every strike on it; or as
// PDF pages of the paper's true size, one for each job the stream holds, or each laid on an A4 or
// Letter sheet as the CUPS printer target lays it on a queue's paper. Codes the printer model
// does not know are listed on standard error with their byte offsets.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "print_preview/print_jobs.hpp"
#include "print_preview/print_preview.hpp"
#include "services/drive_defaults.hpp"
#include "services/number_text.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"
#ifdef VARNOK_PDF
#include "pages/paper_pages.hpp"
#endif

namespace {

// Limits the listing per input: with 60 diagnostics, 50 are printed and a last line reports 10
// more.
constexpr std::size_t shownDiagnostics = 50;
// Limit on width times height. At 720 dpi a picture 8.5 inches wide has 6120 pixels per row, which
// leaves room for 40,849 rows, or about 56 inches of paper.
constexpr long long maxPixels = 250'000'000;

// A missing input is one that cannot be read, as an unreadable one is (exit status 1).
std::vector<std::uint8_t> readStream(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error("cannot read " + path + ": it is a directory");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw std::runtime_error("cannot read " + path);
    }
    return bytes;
}

// The whole value is the number, in plain decimal and in range, or the option is wrong.
template <typename Number, typename Parse>
CLI::Validator strictNumber(const char* expected, Parse parse, Number low, Number high) {
    return CLI::Validator(
        [=](const std::string& value) {
            return parse(value, low, high) ? std::string() : std::string(expected);
        },
        "", "");
}

void reportDiagnostics(const std::string& input,
                       const std::vector<varnok::PreviewDiagnostic>& diagnostics,
                       std::size_t leftOut) {
    for (std::size_t i = 0; i < diagnostics.size() && i < shownDiagnostics; ++i) {
        std::cerr << input << ": byte " << diagnostics[i].offset << ": " << diagnostics[i].message
                  << "\n";
    }
    const std::size_t more =
        leftOut +
        (diagnostics.size() > shownDiagnostics ? diagnostics.size() - shownDiagnostics : 0);
    if (more > 0) {
        std::cerr << input << ": " << more << " more codes not understood\n";
    }
}

varnok::IndexedImage paperImage(const varnok::PreviewImage& preview) {
    varnok::IndexedImage image;
    image.width = preview.width;
    image.height = preview.height;
    // The strike counts serve directly as palette indices, so entry n of the palette must be the
    // grey for n strikes.
    image.indices = preview.strikes;
    // The upper bound is included: the palette needs maxPreviewStrikes + 1 entries, the first for
    // paper without a strike.
    for (int strikes = 0; strikes <= varnok::maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = varnok::previewGrey(strikes);
        image.palette.push_back(varnok::Rgb{grey, grey, grey});
    }
    return image;
}

// The case of the extension does not matter, so "OUT.PDF" counts too. A file called just ".pdf"
// does not, since std::filesystem sees no extension in it.
bool namesPdf(const std::string& output) {
    std::string extension = std::filesystem::path(output).extension().string();
    for (char& c : extension) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // bytes above 127.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".pdf";
}

// The rule of every picture: never over the stream read, a file of the drives, or a file that
// is not a picture of the kind; whole or not at all.
varnok::PictureGuard guardFor(const std::string& input) {
    return {.inputs = {input}, .drives = varnok::defaultDriveMap()};
}

// One page for each job of the stream, stored whole or not at all. Each page goes to the new
// file as it is drawn, so a stream of any number of jobs is written holding one page.
int writePdf(const std::vector<std::uint8_t>& stream, double paperWidth,
             const std::string& pageName, const std::string& input, const std::string& output) {
#ifdef VARNOK_PDF
    std::size_t pages = 0;
    varnok::PictureFile picture(output, varnok::PictureFormat::pdf, guardFor(input));
    const varnok::PaperLayout layout{
        .sheet =
            varnok::sheetOf(varnok::pageSizeNamed(pageName).value_or(varnok::PageSize::picture),
                            varnok::defaultMarginMillimetres * varnok::pointsPerMillimetre),
        .ink = varnok::Ink::strikeGreys};
    varnok::PaperPdf pdf([&](std::span<const std::uint8_t> bytes) { picture.write(bytes); },
                         layout);
    const varnok::StreamReading reading =
        varnok::forEachPrintedJob(stream, paperWidth, [&](const varnok::PrintedPaper& paper) {
            pdf.addPage(paper);
            ++pages;
        });
    pdf.finish();
    picture.commit();
    reportDiagnostics(input, reading.diagnostics, reading.diagnosticsLeftOut);
    std::cout << output << ": " << pages << (pages == 1 ? " page\n" : " pages\n");
    return 0;
#else
    (void)stream, (void)paperWidth, (void)pageName, (void)input;
    std::cerr << "varnok-print-preview: " << output << ": this build writes PNG only\n";
    return 1;
#endif
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows what an eight-pin dot-matrix printer prints from the bytes it was sent."};
    std::string input;
    std::string output;
    int dpi = 144;
    double paperWidth = 8.5;
    app.add_option("IN", input, "The bytes sent to the printer")->required();
    app.add_option("OUT", output, "The PNG, or PDF (OUT.pdf), to write")->required();
    // Checked as text before CLI11 converts it, which would take "0x20" and " 100".
    app.add_option("--dpi", dpi, "Pixels per inch of the picture (18 to 720)")
        ->capture_default_str()
        ->check(strictNumber("expected a whole number from 18 to 720", varnok::wholeNumberIn, 18LL,
                             720LL));
    app.add_option("--paper-width", paperWidth, "Paper width in inches (1 to 100)")
        ->capture_default_str()
        ->check(strictNumber("expected a number of inches from 1 to 100", varnok::decimalIn, 1.0,
                             100.0));
    std::string pageName = "paper";
    app.add_option("--page", pageName,
                   "A PDF's pages: the paper's own size (paper), or each laid on an A4 or Letter "
                   "sheet (a4, letter)")
        ->capture_default_str()
        ->check(CLI::IsMember({"paper", "a4", "letter"}, CLI::ignore_case));
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return app.exit(done); // --help
    } catch (const CLI::ParseError& error) {
        // A usage error exits 2, as the editor's own command line does.
        app.exit(error);
        return 2;
    }

    try {
        // Refused before anything is read or drawn; checked again as it is stored.
        varnok::checkPictureOutput(
            output, namesPdf(output) ? varnok::PictureFormat::pdf : varnok::PictureFormat::png,
            guardFor(input));
        // "paper" is the page of the paper's size (the layout's "picture").
        if (pageName == "paper") {
            pageName = "picture";
        }
        if (pageName != "picture" && !namesPdf(output)) {
            std::cerr << "varnok-print-preview: --page " << pageName << " needs a PDF (OUT.pdf)\n";
            return 2;
        }
        const std::vector<std::uint8_t> stream = readStream(input);
        if (namesPdf(output)) {
            return writePdf(stream, paperWidth, pageName, input, output);
        }
        const varnok::PrintedPaper paper = varnok::interpretPrinterStream(stream, paperWidth);
        reportDiagnostics(input, paper.diagnostics, paper.diagnosticsLeftOut);
        const long long width = paper.widthUnits * dpi / varnok::previewUnitsPerInchX;
        const long long height = paper.lengthUnits * dpi / varnok::previewUnitsPerInchY;
        if (width * height > maxPixels) {
            std::cerr
                << "varnok-print-preview: the picture would be too large; use a lower --dpi\n";
            return 1;
        }
        const varnok::PreviewImage preview = varnok::renderPrintedPaper(paper, dpi);
        varnok::storePictureFile(output, varnok::PictureFormat::png,
                                 varnok::encodeIndexedPng(paperImage(preview)), guardFor(input));
        std::cout << output << ": " << preview.width << " x " << preview.height << " pixels at "
                  << dpi << " dpi\n";
    } catch (const std::exception& error) {
        std::cerr << "varnok-print-preview: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

#pragma once
// Documents rendered back to pixels by other programs (pdftoppm for PDF, rsvg-convert for SVG)
// and compared with the PNG of the same picture, away from the edges of its areas, where a
// renderer's smoothing is its own business.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/png_image.hpp"
#include "support/shell.hpp"

namespace varnok::test {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        const auto k = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x));
        return Rgb{rgb[k], rgb[k + 1], rgb[k + 2]};
    }
};

inline RgbPicture readRgbPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbPicture picture;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    }
    return picture;
}

inline bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Every page of the PDF at dpi, in order.
inline std::vector<RgbPicture> renderPdf(const std::filesystem::path& pdf, int dpi,
                                         const std::filesystem::path& workDirectory) {
    const auto prefix = workDirectory / "page";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -png " +
                                quoted(pdf.string()) + " " + quoted(prefix.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(workDirectory)) {
        if (entry.path().filename().string().starts_with("page-")) {
            files.push_back(entry.path());
        }
    }
    // page-1.png .. page-9.png, or page-01.png .. : the same length, so they sort by number.
    std::sort(files.begin(), files.end());
    std::vector<RgbPicture> pages;
    for (const auto& file : files) {
        pages.push_back(readRgbPng(file));
        std::filesystem::remove(file);
    }
    return pages;
}

inline RgbPicture renderSvg(const std::filesystem::path& svg,
                            const std::filesystem::path& workDirectory) {
    const auto png = workDirectory / "svg.png";
    const std::string command =
        "rsvg-convert -o " + quoted(png.string()) + " " + quoted(svg.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readRgbPng(png);
}

// What counts as away from the edges: a pixel whose square and its eight neighbours' squares
// show one colour in `fine`, the same picture at `factor` times the resolution (edges closer
// than a pixel, which point sampling misses, show there).
struct EdgeMap {
    const IndexedImage* fine = nullptr; // none: the expected picture itself, factor 1
    int factor = 1;
};

inline bool awayFromEdges(const IndexedImage& picture, int x, int y, int factor) {
    const Rgb colour = picture.palette.at(picture.at(x * factor, y * factor));
    for (int fy = (y - 1) * factor; fy < (y + 2) * factor; ++fy) {
        for (int fx = (x - 1) * factor; fx < (x + 2) * factor; ++fx) {
            if (fx < 0 || fy < 0 || fx >= picture.width || fy >= picture.height ||
                picture.palette.at(picture.at(fx, fy)) != colour) {
                return false;
            }
        }
    }
    return true;
}

// Whether every pixel of expected away from the edges has its colour in got (at the offset of
// expected's top left corner in got), each channel within tolerance; and whether at least half
// of expected's pixels were such. Says the first difference.
inline ::testing::AssertionResult sameAwayFromEdges(const IndexedImage& expected,
                                                    const RgbPicture& got, int offsetX = 0,
                                                    int offsetY = 0, EdgeMap edges = {},
                                                    int tolerance = 2) {
    if (offsetX + expected.width > got.width || offsetY + expected.height > got.height) {
        return ::testing::AssertionFailure()
               << "rendered " << got.width << " x " << got.height << ", expected " << expected.width
               << " x " << expected.height << " at " << offsetX << ", " << offsetY;
    }
    const IndexedImage& fine = edges.fine ? *edges.fine : expected;
    long long compared = 0;
    for (int y = 1; y + 1 < expected.height; ++y) {
        for (int x = 1; x + 1 < expected.width; ++x) {
            if (!awayFromEdges(fine, x, y, edges.factor)) {
                continue;
            }
            ++compared;
            const Rgb colour = expected.palette.at(expected.at(x, y));
            const Rgb seen = got.at(offsetX + x, offsetY + y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int{seen[c]} - int{colour[c]}) > tolerance) {
                    return ::testing::AssertionFailure()
                           << "pixel " << x << ", " << y << " is " << int{seen[0]} << " "
                           << int{seen[1]} << " " << int{seen[2]} << ", expected " << int{colour[0]}
                           << " " << int{colour[1]} << " " << int{colour[2]};
                }
            }
        }
    }
    if (4 * compared < static_cast<long long>(expected.width) * expected.height) {
        return ::testing::AssertionFailure() << "only " << compared << " pixels away from edges";
    }
    return ::testing::AssertionSuccess();
}

} // namespace varnok::test

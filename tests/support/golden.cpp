/*
 * Checks a screen against a reference PNG pixel by pixel and reports a mismatch as a non-fatal
 * gtest failure, so the calling test runs on. The two-argument check forwards to the
 * three-argument one, which reads the reference and asks for a description of the difference,
 * where an empty text means a match. Pictures are written only when the reference is missing or
 * the screen differs, under suffixed names that leave the reference alone.
 */
#include "support/golden.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "services/png_image.hpp"

namespace varnok::test {

namespace {

// The suffix goes before the extension: "menu" with "-ACTUAL" gives menu-ACTUAL.png, and an empty
// suffix gives the reference itself.
std::filesystem::path besideReference(const std::filesystem::path& directory,
                                      const std::string& name, const char* suffix) {
    return directory / (name + suffix + ".png");
}

// Writes the screen for review; a failure to write is itself reported, never swallowed.
std::string writeForReview(const Screen& screen, const std::filesystem::path& path) {
    try {
        std::filesystem::create_directories(path.parent_path());
        writeScreenPng(path, screen);
        return path.string();
    } catch (const std::exception& error) {
        return std::string("(could not write it: ") + error.what() + ")";
    }
}

// Sizes must be compared first, because the loops run over the bounds of actual and use the same
// coordinates in expected. The comparison is of at() values, not of palette entries.
std::string describeDifference(const IndexedImage& actual, const IndexedImage& expected) {
    std::ostringstream text;
    if (actual.width != expected.width || actual.height != expected.height) {
        text << "size " << actual.width << " x " << actual.height << ", reference "
             << expected.width << " x " << expected.height;
        return text.str();
    }
    long differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) {
                continue;
            }
            // The count is still 0 only at the first difference, so the position kept is the
            // leftmost one in the topmost differing row.
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        return {};
    }
    text << differing << " pixels differ, the first at (" << firstX << ", " << firstY
         << "): colour " << int{actual.at(firstX, firstY)} << ", reference "
         << int{expected.at(firstX, firstY)};
    return text.str();
}

} // namespace

std::filesystem::path goldenDirectory() {
    return VARNOK_GOLDEN_DIR;
}

void expectScreenMatchesGolden(const Screen& screen, const std::string& name) {
    expectScreenMatchesGolden(screen, name, goldenDirectory());
}

void expectScreenMatchesGolden(const Screen& screen, const std::string& name,
                               const std::filesystem::path& directory) {
    std::filesystem::path reference = besideReference(directory, name, "");
    // Only the unsuffixed name is looked for, so a candidate left by an earlier run does not make
    // the check pass.
    if (!std::filesystem::exists(reference)) {
        std::string candidate =
            writeForReview(screen, besideReference(directory, name, "-CANDIDATE"));
        ADD_FAILURE() << "no reference screen " << reference.string() << "; wrote " << candidate
                      << ": review it and rename it to " << reference.filename().string()
                      << " to accept it";
        return;
    }
    IndexedImage expected;
    try {
        expected = readIndexedPng(reference);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "cannot read reference screen: " << error.what();
        return;
    }
    std::string difference = describeDifference(screenImage(screen), expected);
    std::filesystem::path actualPath = besideReference(directory, name, "-ACTUAL");
    if (difference.empty()) {
        std::error_code ignored; // a stale picture of an old failure would only mislead
        // This overload reports errors through its argument instead of throwing, so a matching
        // screen passes even when there is no old picture to remove.
        std::filesystem::remove(actualPath, ignored);
        return;
    }
    std::string actual = writeForReview(screen, actualPath);
    ADD_FAILURE() << "screen differs from " << reference.string() << ": " << difference
                  << "; wrote " << actual;
}

} // namespace varnok::test

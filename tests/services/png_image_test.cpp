/*
 * Writes palette pictures to a temporary directory, reads them back and compares screens with
 * stored reference pictures. The picture tests check the round trip, the raw header bytes and the
 * refusal of bad images and files. The golden tests set up the reference themselves, or leave it
 * out, and expect the comparison to report a non-fatal failure with a given text and to leave a
 * picture beside the reference.
 */
#include "services/png_image.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/golden.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

// A screen whose every pixel depends on its position, so any shift or mix-up shows.
Screen patternedScreen(ScreenMode mode) {
    Screen screen;
    screen.mode = mode;
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // The remainder keeps each index within the four palette entries. At x 17, y 5 the sum
            // is 119 + 15 + 3 = 137, which gives 1. One row down always changes the index, and x /
            // 5 keeps a row from repeating every four pixels.
            screen.pixels[static_cast<std::size_t>(y * screen.width() + x)] =
                static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % 4);
        }
    }
    return screen;
}

TEST(PngImage, ScreenshotRoundTripKeepsSizeIndicesAndPalette) {
    test::TempDir dir;
    // The second pass writes to the same path, so a wider picture must also replace an existing
    // file.
    for (ScreenMode mode : {ScreenMode::graphics, ScreenMode::text}) {
        Screen screen = patternedScreen(mode);
        auto path = dir.path() / "screen.png";
        writeScreenPng(path, screen);
        IndexedImage image = readIndexedPng(path);
        // Size and palette are asserted before the loops because the later lookups rely on them.
        ASSERT_EQ(image.width, mode == ScreenMode::graphics ? 320 : 640);
        ASSERT_EQ(image.height, 200);
        ASSERT_EQ(image.palette.size(), 4u);
        EXPECT_EQ(image.palette[0], (Rgb{0x00, 0x00, 0x00}));
        EXPECT_EQ(image.palette[1], (Rgb{0x55, 0xFF, 0xFF}));
        EXPECT_EQ(image.palette[2], (Rgb{0xFF, 0x55, 0xFF}));
        EXPECT_EQ(image.palette[3], (Rgb{0xFF, 0xFF, 0xFF}));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                ASSERT_EQ(image.at(x, y), screen.pixel(x, y)) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(PngImage, FileIsEightBitPalette) {
    test::TempDir dir;
    auto path = dir.path() / "screen.png";
    writeScreenPng(path, Screen{});
    std::ifstream file(path, std::ios::binary);
    // The 8 signature bytes and the 4-byte chunk length put the chunk type at 12. Width and height
    // fill 16 to 23, so bit depth and colour type are bytes 24 and 25.
    std::array<char, 26> head{};
    file.read(head.data(), head.size());
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(head.data() + 12, 4), "IHDR");
    EXPECT_EQ(head[24], 8) << "bit depth";
    EXPECT_EQ(head[25], 3) << "colour type: palette";
}

TEST(PngImage, RejectsBadImagesAndFiles) {
    test::TempDir dir;
    // With four colours the highest valid index is 3, so the 4 is refused. Below, one index for a
    // picture of two pixels is refused as well.
    IndexedImage image{2, 1, {0, 4}, {Rgb{}, Rgb{}, Rgb{}, Rgb{}}};
    EXPECT_THROW(writeIndexedPng(dir.path() / "a.png", image), PngError);
    image.indices = {0};
    EXPECT_THROW(writeIndexedPng(dir.path() / "a.png", image), PngError);
    EXPECT_THROW(readIndexedPng(dir.path() / "missing.png"), PngError);
    std::ofstream(dir.path() / "junk.png") << "not a png at all";
    EXPECT_THROW(readIndexedPng(dir.path() / "junk.png"), PngError);
    EXPECT_THROW(writeScreenPng(dir.path() / "no-such-dir" / "a.png", Screen{}), PngError);
}

TEST(Golden, MissingReferenceWritesCandidateAndFails) {
    test::TempDir dir;
    Screen screen = patternedScreen(ScreenMode::graphics);
    EXPECT_NONFATAL_FAILURE(test::expectScreenMatchesGolden(screen, "shot", dir.path()),
                            "rename it to shot.png");
    auto candidate = dir.path() / "shot-CANDIDATE.png";
    ASSERT_TRUE(std::filesystem::exists(candidate));
    EXPECT_EQ(readIndexedPng(candidate).indices, screenImage(screen).indices);
}

TEST(Golden, MatchPassesAndMismatchWritesActual) {
    test::TempDir dir;
    Screen screen = patternedScreen(ScreenMode::graphics);
    writeScreenPng(dir.path() / "shot.png", screen);
    test::expectScreenMatchesGolden(screen, "shot", dir.path());

    Screen changed = screen;
    // Flipping one bit always changes an index and keeps it within 0 to 3. The second change lies
    // further left but four rows lower, so the first difference must be found row by row.
    changed.pixels[5 * 320 + 17] ^= 1;
    changed.pixels[9 * 320 + 2] ^= 2;
    EXPECT_NONFATAL_FAILURE(test::expectScreenMatchesGolden(changed, "shot", dir.path()),
                            "2 pixels differ, the first at (17, 5)");
    auto actual = dir.path() / "shot-ACTUAL.png";
    ASSERT_TRUE(std::filesystem::exists(actual));
    EXPECT_EQ(readIndexedPng(actual).indices, screenImage(changed).indices);

    // A later match clears the stale picture away.
    test::expectScreenMatchesGolden(screen, "shot", dir.path());
    EXPECT_FALSE(std::filesystem::exists(actual));
}

TEST(Golden, SizeMismatchFails) {
    test::TempDir dir;
    // Only the widths differ here, and both sizes must appear in the message.
    writeScreenPng(dir.path() / "shot.png", patternedScreen(ScreenMode::graphics));
    EXPECT_NONFATAL_FAILURE(
        test::expectScreenMatchesGolden(patternedScreen(ScreenMode::text), "shot", dir.path()),
        "size 640 x 200, reference 320 x 200");
}

} // namespace
} // namespace varnok

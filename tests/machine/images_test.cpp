/*
 * Tests capturing screen rectangles into word buffers with getImage and drawing them back with
 * putImage. A buffer holds the width in bits, the height in rows, then the rows packed at two bits
 * a pixel and padded to whole bytes. The tests fix that layout first, then check round trips, the
 * copy and or actions, and the refusal of images or buffers that don't fit. Expected pixels mostly
 * come from the screen itself, painted with a pattern before the capture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/screen.hpp"
#include "screen_test_helpers.hpp"

namespace varnok {
namespace {

using test::errorOf;
using test::graphicsScreen;
using test::pixelGrid;
using Grid = std::vector<std::string>;

// A cell of all four colours in a pattern that differs in every row and column.
void paintPattern(Screen& screen, int left, int top, int width, int height) {
    // Colours depend on the offset from the corner, not on the screen position, so the pattern is
    // the same wherever it is painted; its first row runs 0, 3, 2, 1 and repeats.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(screen, left + x, top + y, (x * 3 + y * 5 + x * y) % 4);
        }
    }
}

// Builds an 8 by 8 image: 16 is the width in bits, two for each pixel, and each row fills exactly
// one word. Pass eight rows, as the header promises that many.
std::vector<Int> glyphImage(std::initializer_list<std::uint16_t> rows) {
    std::vector<Int> image{16, 8};
    for (auto row : rows) {
        image.push_back(static_cast<Int>(row));
    }
    return image;
}

TEST(Images, WordCountFollowsThePackedRows) {
    EXPECT_EQ(imageWords(8, 8), 10u);
    EXPECT_EQ(imageWords(1, 1), 3u);
    EXPECT_EQ(imageWords(5, 3), 5u); // 2 bytes a row, 6 bytes
    // Rounding up to a word happens once for the whole image, not for each row: 3 bytes take 2
    // words, plus the 2 header words. Rounding each row would give 5.
    EXPECT_EQ(imageWords(3, 3), 4u); // 1 byte a row, 3 bytes, rounded up
    EXPECT_EQ(imageWords(320, 200), 2u + 8000u);
}

TEST(Images, GlyphRowWordsHoldPixelsZeroToThreeInTheLowByte) {
    Screen screen = graphicsScreen();
    // The low byte holds the left four pixels, highest bits first. So 0x00C0 lights pixel 0 and
    // 0xC000 pixel 4, while 0x1B is 00 01 10 11, the colours 0 to 3.
    putImage(screen, 8, 0, glyphImage({0xFFFF, 0x00C0, 0xC000, 0x0003, 0x0300, 0x1B1B, 0, 0}),
             PutAction::copy);
    EXPECT_EQ(pixelGrid(screen, 8, 0, 8, 6),
              (Grid{"33333333", "3.......", "....3...", "...3....", ".......3", ".123.123"}));
}

TEST(Images, CaptureOfACellPutsBackExactlyWithCopyAndWithOrOnACleanCell) {
    for (PutAction action : {PutAction::copy, PutAction::orPixels}) {
        Screen screen = graphicsScreen();
        paintPattern(screen, 8, 8, 8, 8);
        std::vector<Int> buffer(imageWords(8, 8));
        getImage(screen, 8, 8, 15, 15, buffer);
        EXPECT_EQ(buffer[0], 16);
        EXPECT_EQ(buffer[1], 8);
        // The target cell is still colour 0, and or with 0 leaves the image's own colours, so both
        // actions must give the same cell.
        putImage(screen, 16, 8, buffer, action);
        EXPECT_EQ(pixelGrid(screen, 16, 8, 8, 8), pixelGrid(screen, 8, 8, 8, 8));
    }
}

TEST(Images, CaptureReAlignsRowsToTheFirstBit) {
    Screen screen = graphicsScreen();
    paintPattern(screen, 0, 0, 12, 4);
    std::vector<Int> buffer(imageWords(5, 3));
    getImage(screen, 7, 3, 3, 1, buffer); // corners in any order
    EXPECT_EQ(buffer[0], 10);
    EXPECT_EQ(buffer[1], 3);
    // Byte i of the packed rows, counted after the two header words; even bytes are the low halves
    // of their words.
    auto bytes = [&](std::size_t i) {
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(buffer[2 + i / 2]) >>
                                         (8 * (i % 2)));
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Five pixels need 10 bits, so a row takes 2 bytes. Pixel 4 is alone in the second
            // byte, in its top two bits, and the six bits under it are padding.
            auto byte = bytes(static_cast<std::size_t>(y * 2 + x / 4));
            EXPECT_EQ((byte >> (6 - 2 * (x % 4))) & 3, screen.pixel(3 + x, 1 + y)) << x << "," << y;
        }
        EXPECT_EQ(bytes(static_cast<std::size_t>(y * 2 + 1)) & 0x3F, 0) << "padding is clear";
    }
    // (3, 1) is both the second corner given and the top left one, so this doesn't tell which of
    // them sets the last point.
    EXPECT_EQ(screen.lastX, 3);
    EXPECT_EQ(screen.lastY, 1);
}

// Every width and row alignment the row-at-a-time drawing handles differently: whole groups of
// eight, a partial last group, rows that start in the middle of a word, cells.
TEST(Images, PutDrawsEveryPixelOfAnySizeOverAnyBackground) {
    // Width 9 packs into 3 bytes, so its second row starts in the high byte of a word; 13 is one
    // group of eight and five pixels over.
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2},  {4, 3},  {5, 3},  {8, 8},
                                         {9, 2}, {12, 3}, {13, 4}, {17, 2}, {40, 5}};
    for (auto [width, height] : sizes) {
        for (PutAction action : {PutAction::copy, PutAction::orPixels}) {
            Screen screen = graphicsScreen();
            for (int y = 0; y < height; ++y) { // no period of four or eight along a row
                for (int x = 0; x < width; ++x) {
                    setPixel(screen, x, y, (x * x / 3 + y * 5 + x / 5) % 4);
                }
            }
            std::vector<Int> buffer(imageWords(width, height));
            getImage(screen, 0, 0, width - 1, height - 1, buffer);
            for (int y = 0; y < height + 2; ++y) { // a background one pixel wider all round
                for (int x = 0; x < width + 2; ++x) {
                    setPixel(screen, 99 + x, 49 + y, (x + 2 * y) % 3);
                }
            }
            // Or depends on what lay underneath, so the background is kept from before the
            // drawing. The source at the top left is never overdrawn and can still be read
            // afterwards.
            Screen before = screen;
            putImage(screen, 100, 50, buffer, action);
            for (int y = -1; y <= height; ++y) {
                for (int x = -1; x <= width; ++x) {
                    bool inside = x >= 0 && y >= 0 && x < width && y < height;
                    int under = before.pixel(100 + x, 50 + y);
                    // The loops go one pixel past each side, so the source may only be read when
                    // inside; x or y can be -1 here.
                    int image = inside ? screen.pixel(x, y) : 0;
                    int expected = !inside                     ? under
                                   : action == PutAction::copy ? image
                                                               : (image | under);
                    EXPECT_EQ(screen.pixel(100 + x, 50 + y), expected)
                        << width << "x" << height << " at " << x << "," << y;
                }
            }
            // Or is idempotent, (a | b) | a = a | b, so a second drawing changes no pixel with
            // either action and the revision must stand still.
            auto revision = screen.revision;
            putImage(screen, 100, 50, buffer, action);
            EXPECT_EQ(screen.revision, revision) << "the same pixels again change nothing";
        }
    }
}

TEST(Images, OrMergesWithTheScreen) {
    Screen screen = graphicsScreen();
    for (int x = 0; x < 4; ++x) {
        setPixel(screen, x, 0, x);
    }
    std::vector<Int> image{8, 1, static_cast<Int>(0b00011011)};    // colours 0 1 2 3
    std::vector<Int> reversed{8, 1, static_cast<Int>(0b11100100)}; // colours 3 2 1 0
    // Each column pairs colours that fill both bits: 0 | 3, 1 | 2, 2 | 1 and 3 | 0 are all 3. The
    // last copy then shows that copy replaces the 3s instead of merging.
    putImage(screen, 0, 1, image, PutAction::copy);
    putImage(screen, 0, 1, reversed, PutAction::orPixels);
    putImage(screen, 0, 0, reversed, PutAction::orPixels);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 4, 2), (Grid{"3333", "3333"}));
    putImage(screen, 0, 0, image, PutAction::copy);
    EXPECT_EQ(pixelGrid(screen, 0, 0, 4, 1), (Grid{".123"}));
}

TEST(Images, ImageNotWhollyOnTheScreenFailsAndDrawsNothing) {
    Screen screen = graphicsScreen();
    auto solid = glyphImage({0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
    // One pixel too far is enough to fail: 313 + 8 = 321 and 193 + 8 = 201. The last place that
    // fits is (312, 192), drawn below with all 64 pixels.
    const std::pair<int, int> places[] = {{313, 0}, {0, 193}, {-1, 0}, {0, -1}, {320, 0}};
    for (auto [x, y] : places) {
        EXPECT_EQ(errorOf([&] { putImage(screen, x, y, solid, PutAction::copy); }),
                  err::illegalFunctionCall);
    }
    EXPECT_EQ(test::countColour(screen, 3), 0);
    putImage(screen, 312, 192, solid, PutAction::copy);
    EXPECT_EQ(test::countColour(screen, 3), 64);
}

TEST(Images, BadCapturesAndShortBuffersFail) {
    Screen screen = graphicsScreen();
    std::vector<Int> small(imageWords(8, 8) - 1);
    EXPECT_EQ(errorOf([&] { getImage(screen, 0, 0, 7, 7, small); }), err::illegalFunctionCall);
    std::vector<Int> buffer(imageWords(8, 8));
    EXPECT_EQ(errorOf([&] { getImage(screen, 315, 0, 322, 7, buffer); }), err::illegalFunctionCall);
    // The header announces 8 by 8 pixels, which needs 10 words, but only 3 are there.
    std::vector<Int> truncated{16, 8, 0};
    EXPECT_EQ(errorOf([&] { putImage(screen, 0, 0, truncated, PutAction::copy); }),
              err::illegalFunctionCall);
}

} // namespace
} // namespace varnok

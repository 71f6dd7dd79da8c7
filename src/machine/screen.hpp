#pragma once
// The screen as a value: 320 x 200 pixels of colour numbers 0..3 in graphics mode, or the 80 x 25
// text screen (rendered into 640 x 200 pixels with the same 8 x 8 font), plus the text cursor and
// the pen state. Front ends only read it; every operation here is a pure function over it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "machine/numeric.hpp"

namespace varnok {

enum class ScreenMode { graphics, text };
enum class PutAction { copy, orPixels };

struct Screen {
    static constexpr int height = 200;
    static constexpr int graphicsWidth = 320;
    static constexpr int textModeWidth = 640;
    static constexpr int maxWidth = textModeWidth;
    static constexpr int textRows = 25;
    static constexpr int cellSize = 8;

    ScreenMode mode = ScreenMode::graphics;
    // Row-major, width() pixels per row are in use; each entry a colour number 0..3. Both widths
    // are whole cache lines, so every row starts on one and a cell's wide stores split none.
    alignas(64) std::array<std::uint8_t, maxWidth * height> pixels{};

    // Text cursor, counted from 1 (row 1..25, column 1..columns()).
    int textRow = 1;
    int textColumn = 1;
    // Set after a character went into the last column: the wrap happens when the next one comes.
    bool wrapPending = false;

    // The last point that a drawing operation used, and the colour last given to one.
    int lastX = 0;
    int lastY = 0;
    std::uint8_t drawingColour = 3;

    // True while a line is being typed; the window then shows a text cursor at the cursor
    // position (never drawn into the pixels).
    bool typing = false;

    // Bumped on every change of the pixels, so a front end repaints only when something changed.
    std::uint64_t revision = 0;

    int width() const { return mode == ScreenMode::graphics ? graphicsWidth : textModeWidth; }
    int columns() const { return mode == ScreenMode::graphics ? 40 : 80; }
    std::uint8_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width() + x)];
    }
};

// Modes and text. Both modes clear the screen and put the text cursor at row 1, column 1; the
// graphics mode also makes 3 the drawing colour. The text window is always all 25 rows.
void setGraphicsMode(Screen& screen);
void setTextMode(Screen& screen);
void clearScreen(Screen& screen);
// Row 1..25, column 1..columns(); anything else fails with error 5 and moves nothing.
void moveTextCursor(Screen& screen, int row, int column);
void moveTextCursorColumn(Screen& screen, int column);
// Controls instead of characters: 7 bell (silent), 9 tab (blanks to the next column 8k + 1),
// 10 line feed (next row, same column), 11 home, 12 clear, 13 carriage return (column 1 of the
// same row), 28 to 31 cursor right, left, up, down (at the edges they stop; right and left go
// on to the next or previous row).
void printText(Screen& screen, std::string_view text, bool newLine);
// Moves the whole text window up one text row; the new bottom row is colour 0.
void scrollTextWindow(Screen& screen);
// Right-aligned in four characters, or "%" and the whole number when it does not fit.
void printNumberField(Screen& screen, long long number);
// Draws one character of the font into text cell (row, column), both from 1, without moving the
// cursor; the text screen's frame and the grid's prompts are built from it.
void putCharacter(Screen& screen, int row, int column, std::uint8_t code);

// Pixels and shapes. Colours: only the low 8 bits count, above 3 means 3 (so -1 is 3 too).
// Points off the screen are not drawn, raise no error and still become the last point. These
// and the image and fill operations belong to the graphics mode: on the text screen they fail
// with error 5.
void setPixel(Screen& screen, int x, int y, int colour = 3);
// The pixels from (x, y) rightwards in the colours, as setPixel would set them one after
// another: the colour rule for each, pixels off the screen left out, and the last one's colour
// and place the drawing colour and last point. Nothing at all for no colours.
void setPixelRun(Screen& screen, int x, int y, std::span<const std::uint8_t> colours);
int getPixel(const Screen& screen, int x, int y);
int getPixel(const Screen& screen, double x, double y);
void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour = -1);
void drawBox(Screen& screen, int x1, int y1, int x2, int y2, int colour = -1);
// Blank-separated commands R, L, D, U with a count n (1 when left out), each n + 1 pixels in the
// drawing colour from the last point; any other command fails with error 5.
void drawPath(Screen& screen, std::string_view path);

// Images in the word-array format: word 0 width in bits, word 1 height, then the packed rows.
std::size_t imageWords(int widthPixels, int heightRows);
// Corners in any order, both on the screen; the last point becomes (x2, y2). A corner off the
// screen or a buffer shorter than imageWords fails with error 5 and writes nothing.
void getImage(Screen& screen, int x1, int y1, int x2, int y2, std::span<Int> buffer);
// The image must lie wholly on the screen and the buffer hold all its rows, else error 5 and
// nothing is drawn. The last point becomes (x, y).
void putImage(Screen& screen, int x, int y, std::span<const Int> buffer, PutAction action);

// The eight pixels of a packed row word (pixels 0-3 in its low byte, the leftmost in bits 7-6)
// as colour bytes, the leftmost at the lowest address.
std::uint64_t rowWordPixels(std::uint16_t word);
// An 8 x 8 cell of colour bytes, row by row, as rowWordPixels gives them.
using CellPixels = std::array<std::uint64_t, 8>;
// Copies a cell to (x, y) as putImage copies an 8 x 8 image: eight rows of eight bytes.
void putCellPixels(Screen& screen, int x, int y, const CellPixels& rows);
// Cells side by side from (x, y), rightwards or downwards, as putCellPixels puts each one after
// the other; the mode and the bounds of the whole run are checked first (error 5, nothing drawn).
enum class CellRun { across, down };
void putCellRun(Screen& screen, int x, int y, CellRun run,
                std::span<const CellPixels* const> cells);
// A block of cells from (x, y), given column by column (cell (c, r) of the block at
// cells[c * rows + r], so that a column's cells are worked out side by side), drawn as
// putCellRun draws each of its rows from the top; the mode and the bounds of the whole block, and
// that there are columns x rows cells, are checked first (error 5, nothing drawn). The last point
// is the bottom right cell's.
struct CellBlock {
    int columns = 0;
    int rows = 0;
};
void putCellBlock(Screen& screen, int x, int y, CellBlock block,
                  std::span<const CellPixels* const> cells);

using Tile = std::array<std::uint8_t, 4>;
inline constexpr Tile solidTile{255, 255, 255, 255};
inline constexpr Tile fineTile{204, 51, 204, 51};
inline constexpr Tile coarseTile{240, 240, 15, 15};
// Fills the region of non-3 pixels around the seed with the tile, aligned on the screen (pixel
// (x, y) takes tile byte y mod 4, pixel x mod 4). A seed of colour 3 or off the screen does
// nothing; a span that already shows the tile is not followed. The last point becomes the seed.
void paintRegion(Screen& screen, int x, int y, const Tile& tile);

} // namespace varnok

// The README's first drawing: the key script in docs/ does what its steps say, with the keys and
// the mouse, and leaves a drawing that holds the resistor, the wire, the LED and their names in
// the cells the steps name, and nothing else.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/palette_names.hpp"
#include "services/disk_fixture.hpp"

namespace varnok::test {
namespace {

// Cell (column, row) of a small drawing file: a word at 7 + 2 (row + 81 column).
using Cell = std::pair<int, int>;
constexpr int columnStride = 81;

int word(const Bytes& file, std::size_t index) {
    return file[7 + 2 * index] | (file[8 + 2 * index] << 8);
}

// What a cell shows: the palette entry's name for a symbol, the character for text.
std::string shown(int glyph) {
    const std::string_view name = shippedPaletteName('E', glyph);
    return name.empty() ? std::string(1, static_cast<char>(glyph)) : std::string(name);
}

TEST(FirstDrawing, TheStepsLeaveTheCircuitTheySay) {
    const TempDir dir;
    const std::string drive = "'" + (dir.path() / "A").string() + "'";
    const std::string varnok = std::string("'") + VARNOK_BINARY + "' ";
    const std::string keys = std::string("'") + VARNOK_DOCS_DIR + "/first-drawing.keys'";
    ASSERT_EQ(std::system((varnok + "--glyph-files " + drive + " >/dev/null").c_str()), 0);
    ASSERT_EQ(
        std::system(
            (varnok + "--headless --keys " + keys + " --drive A=" + drive + " >/dev/null").c_str()),
        0);

    const std::map<Cell, std::string> expected = {
        {{18, 11}, "resistor"}, {{19, 11}, "wire"}, {{20, 11}, "wire"},
        {{21, 11}, "wire"},     {{22, 11}, "led"},  {{18, 10}, "R"},
        {{19, 10}, "1"},        {{22, 10}, "D"},    {{23, 10}, "1"}};
    const Bytes drawing = readFile(dir.path() / "A" / "VNK-ART.ONE");
    ASSERT_EQ(drawing.size(), 19847u) << "a small drawing, saved whole";
    std::map<Cell, std::string> found;
    for (std::size_t index = 0; index < (drawing.size() - 7) / 2; ++index) {
        const int glyph = word(drawing, index);
        if (glyph != 0 && glyph != ' ') {
            const Cell cell{static_cast<int>(index) / columnStride,
                            static_cast<int>(index) % columnStride};
            found[cell] = shown(glyph);
        }
    }
    EXPECT_EQ(found, expected);
}

} // namespace
} // namespace varnok::test

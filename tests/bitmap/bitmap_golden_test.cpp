// Whole screens of the bit-mapped mode with the shipped glyph set 'E', compared with reviewed
// reference images: one session from Ctrl-B to Esc.

#include "bitmap/bitmap_mode.hpp"
#include "core/continuations.hpp"
#include "editor/editor_fixture.hpp"
#include "support/golden.hpp"
#include "support/shipped_half.hpp"

namespace varnok::test {
namespace {

struct BitmapGoldenTest : ::testing::Test {
    TestContext t;
    EditorState& s = t.ctx.state;
    FakeKeyboard& keys = t.keyboard;

    void SetUp() override {
        loadShippedLowerHalf(s);
        // A resistor between two wires, and a label.
        for (int c = 4; c <= 12; ++c) {
            setWindowCell(s, c, 6, 132);
        }
        setWindowCell(s, 8, 6, 156);
        const std::string label = "R1 4K7";
        for (std::size_t i = 0; i < label.size(); ++i) {
            setWindowCell(s, static_cast<int>(7 + i), 4, static_cast<unsigned char>(label[i]));
        }
        s.savedCursorColumn = 8;
        s.savedCursorRow = 6;
    }
    void ctrl(char letter) { keys.press(ctrlKey(letter), shift::ctrl); }
    void press(std::uint8_t scanCode, int times, std::uint8_t shifts = 0) {
        for (int i = 0; i < times; ++i) {
            keys.press(ext(scanCode), shifts);
        }
    }
    void keypad(const std::string& digits) {
        for (char d : digits) {
            keys.press(std::string(1, d), shift::rightShift);
        }
    }
    void markReference() { keys.press("\r", shift::ctrl); }
};

TEST_F(BitmapGoldenTest, FromCtrlBToEsc) {
    ctrl('B');
    t.run(drawEditorScreen);
    expectScreenMatchesGolden(t.ctx.screen, "bitmap-start");

    // A freehand stroke below the wire, then a line from a reference.
    press(scan::down, 2);
    ctrl('L');
    press(scan::down, 12);
    keypad("666666333333666666999999666666");
    keys.press("\r");
    press(scan::right, 4);
    markReference();
    press(scan::right, 30);
    press(scan::down, 20);
    ctrl('D');
    ctrl('B');
    t.run(bitmapModeKeyWait);
    expectScreenMatchesGolden(t.ctx.screen, "bitmap-freehand-line");

    // A full circle of radius 30.
    press(scan::right, 12);
    press(scan::down, 4);
    ctrl('C');
    markReference();
    press(scan::right, 28);
    ctrl('D');
    keys.idle(400);
    t.run(bitmapModeKeyWait);
    expectScreenMatchesGolden(t.ctx.screen, "bitmap-circle");

    // A rectangle 38 pixels wide and 24 high, left of the circle.
    press(scan::left, 18);
    press(scan::down, 2);
    ctrl('R');
    markReference();
    press(scan::right, 38);
    press(scan::down, 24);
    ctrl('D');
    t.run(bitmapModeKeyWait);
    expectScreenMatchesGolden(t.ctx.screen, "bitmap-rectangle");

    keys.press("\x1b");
    keys.idle(2); // the editor's cursor shows on the box's cell
    t.run(bitmapModeKeyWait);
    expectScreenMatchesGolden(t.ctx.screen, "bitmap-esc");
}

} // namespace
} // namespace varnok::test

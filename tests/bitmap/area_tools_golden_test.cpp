// Whole screens of the pixel editor's area tools with the shipped glyph set 'E', compared with
// reviewed reference images. Each scene starts in the editor with a resistor between two wires
// and a label, and enters the bit-mapped mode with the box on the resistor.

#include "bitmap/pixel_mode_fixture.hpp"
#include "support/golden.hpp"
#include "support/shipped_half.hpp"

namespace varnok::test {
namespace {

struct AreaGoldenTest : PixelModeTest {
    void SetUp() override {
        loadShippedLowerHalf(s);
        for (int c = 4; c <= 12; ++c) {
            set(c, 6, 132);
        }
        set(8, 6, 156);
        const std::string label = "R1 4K7";
        for (std::size_t i = 0; i < label.size(); ++i) {
            set(static_cast<int>(7 + i), 4, static_cast<unsigned char>(label[i]));
        }
        s.savedCursorColumn = 8;
        s.savedCursorRow = 6;
        ctrl('B');
    }
    void markHere() { keys.press("\r", shift::ctrl); }
    // In a shape mode or the zoom the arrows move by a pixel or a dot; in the main state by a cell.
    void move(int right, int down) {
        arrow(right >= 0 ? scan::right : scan::left, std::abs(right));
        arrow(down >= 0 ? scan::down : scan::up, std::abs(down));
    }
    // A rectangle 38 pixels wide and 24 high from the box, then the box into it and the tool's key.
    void paintedRectangle(const std::string& toolKey) {
        ctrl('R');
        markHere();
        move(38, 24);
        ctrl('D');
        move(-3, -2);
        keys.press(toolKey, toolKey.size() == 1 && toolKey[0] < ' ' ? shift::ctrl : 0);
    }
    void start() { t.run(drawEditorScreen); }
};

TEST_F(AreaGoldenTest, FilledAndShadedRectangles) {
    move(0, 8);
    paintedRectangle(ctrlKey('F'));
    move(6, -1);
    paintedRectangle("f");
    move(6, -1);
    paintedRectangle("F");
    start();
    expectScreenMatchesGolden(screen, "bitmap-fill-shade");
}

// The inner three by three cells between (6, 3) and (10, 7): the label's start and the resistor.
TEST_F(AreaGoldenTest, TurnedObject) {
    move(-2, -3);
    markHere();
    move(4, 4);
    ctrl('T');
    start();
    expectScreenMatchesGolden(screen, "bitmap-turn");
    EXPECT_EQ(cell(8, 6), 32) << "the turned cells are blank in the drawing";
}

TEST_F(AreaGoldenTest, EnlargedArea) {
    move(-2, -3);
    markHere();
    move(7, 4);
    ctrl('X');
    start();
    expectScreenMatchesGolden(screen, "bitmap-enlarge");
}

// Dots set along a diagonal and one of the wire's cleared, then the zoom left: the square as it
// shows them, and the source pixels after the write-back.
TEST_F(AreaGoldenTest, ZoomedSquareBeforeAndAfterTheWriteBack) {
    move(-1, -3);
    markHere();
    ctrl('Z');
    keys.press("\r");
    for (int i = 0; i < 5; ++i) {
        move(1, 1);
        keys.press("\r");
    }
    move(0, 9);
    keys.press(" "); // the wire's pixel under the dot, deleted when the dot moves on
    move(1, 0);
    std::vector<Screen> shots;
    keys.onPoll = [&] { shots.push_back(screen); };
    ctrl('Z');
    start();
    ASSERT_GE(shots.size(), 2u);
    expectScreenMatchesGolden(shots[shots.size() - 2], "bitmap-zoom");
    expectScreenMatchesGolden(screen, "bitmap-zoom-written-back");
}

TEST_F(AreaGoldenTest, InstalledObject) {
    move(-2, -3);
    markHere();
    move(7, 4);
    keys.press("\t");
    start();
    expectScreenMatchesGolden(screen, "bitmap-install");
    EXPECT_GE(cell(7, 4), 4096) << "the label's R is an installed glyph";
    EXPECT_GE(cell(8, 6), 4096);
    EXPECT_EQ(cell(6, 3), 32) << "the mark is cleared";
}

} // namespace
} // namespace varnok::test

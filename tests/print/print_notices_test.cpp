// A printing that went out whole tells where the drawing went; one stopped by Esc or cut by a
// failure says nothing of the kind.

#include <string>
#include <vector>

#include "print/print_test_support.hpp"
#include "support/success_notices.hpp"

namespace varnok::test {
namespace {

const std::string esc(1, 27);
const std::string enter(1, 13);

class PrintNotice : public PrintFixture {
  protected:
    void SetUp() override { writeCodeFile(usualCodes); }
    // The dialogue's keys, then Esc after `before` polls when given, then polls enough for all.
    std::vector<std::string> print(const std::vector<std::string>& keys, int before = -1) {
        for (const std::string& key : keys) {
            tc.keyboard.press(key);
        }
        if (before >= 0) {
            tc.keyboard.idle(before);
            tc.keyboard.press(esc);
        }
        tc.keyboard.idle(60'000); // more than a corrected printing of two strikes polls
        tc.host.notices.clear();
        tc.run(printDrawing);
        return tc.host.notices;
    }
    std::string sent(int drawing) const {
        return "sent drawing " + std::to_string(drawing) +
               " to the printer: " + tc.ctx.printer.target().destination;
    }
};

TEST_F(PrintNotice, AWholePrintingSaysWhereItWent) {
    struct Case {
        std::vector<std::string> keys;
        int escapeAfter; // -1: none
        bool sent;
    };
    const Case cases[] = {
        {{"f", enter}, -1, true},   {{"c", enter, "2", enter, "n", enter}, -1, true},
        {{"f", enter}, 100, false}, {{"c", enter, "1", enter, "p", enter}, 100, false},
        {{esc}, -1, false}, // no printing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys[0] + " " + std::to_string(c.escapeAfter));
        s.currentDrawing = 2;
        const std::vector<std::string> notices = print(c.keys, c.escapeAfter);
        if (c.sent) {
            EXPECT_EQ(notices, std::vector<std::string>{sent(3)});
        } else {
            EXPECT_FALSE(tellsSuccess(notices));
        }
    }
}

TEST_F(PrintNotice, AMissingCodeFileSendsNothingAndSaysNothingSent) {
    std::filesystem::remove(tc.drive.path() / "VNK-PRN.CDE");
    EXPECT_FALSE(tellsSuccess(print({"f", enter})));
}

} // namespace
} // namespace varnok::test

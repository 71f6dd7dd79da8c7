// Printers that fail, hang or fill up: the editor goes on, says what happened, and no file on the
// drive changes.

#include <chrono>
#include <thread>

#include "fault_fixture.hpp"
#include "print/print_drawing.hpp"
#include "print/print_finish.hpp"

namespace varnok::test {
namespace {

constexpr std::string_view codes = "51,24,51,13,76,192,3\r\n";

// Answers the print questions, then presses Esc only after a few polls made while the printer
// had taken nothing: the proof that the keyboard is read while the printer hangs.
class EscWhenStuck : public Keyboard {
  public:
    explicit EscWhenStuck(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    const PrinterChannel* printer = nullptr;
    int stuckPolls = 0;
    bool escaped = false;

    Key readKey(Poll kind) override {
        if (next_ < answers_.size()) {
            return Key{answers_[next_++]};
        }
        if (kind != Poll::busy) {
            throw ProgramExit{0}; // back in the editor: the session is over
        }
        if (!escaped && printer->backlogged() && ++stuckPolls == 3) {
            escaped = true;
            return Key{escapeKey};
        }
        return {};
    }

  private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

TEST(PrinterFault, AHangingCommandNeverHoldsTheEditorAndEscEndsTheJobAtOnce) {
    const std::vector<std::vector<std::string>> dialogues = {
        {"f", enterKey}, {"c", enterKey, "8", enterKey, "n", enterKey}};
    for (const auto& answers : dialogues) {
        FaultSession fresh;
        std::ofstream(fresh.a / "VNK-PRN.CDE", std::ios::binary) << codes;
        const auto before = filesOf(fresh.a);
        EscWhenStuck keyboard(answers);
        fresh.start(keyboard, "|sleep 100");
        keyboard.printer = &fresh.ctx->printer;
        fresh.run(printDrawing);
        EXPECT_TRUE(keyboard.escaped) << "the printer never held back a byte";
        EXPECT_FALSE(fresh.messageScreen.has_value()) << "Esc is no failure";
        EXPECT_FALSE(fresh.ctx->printer.isOpen());
        EXPECT_EQ(fresh.ctx->printer.backgroundJobCount(), 1u) << "the command runs on";
        EXPECT_EQ(filesOf(fresh.a), before);
    }
}

TEST(PrinterFault, FailingPrintersShowTheirMessageAndWhatFailed) {
    struct Case {
        std::string target;
        std::vector<std::string> detail;
    };
    const std::vector<Case> cases = {
        {"|false", {"printer command \"false\"", "(25)"}},
        {"/dev/full", {"printer \"/dev/full\"", "no space left on device (27)"}},
        {"/nonexistent-directory/paper", {"no such file or directory (24)"}},
    };
    for (const Case& c : cases) {
        FaultSession fresh;
        std::ofstream(fresh.a / "VNK-PRN.CDE", std::ios::binary) << codes;
        const auto before = filesOf(fresh.a);
        FakeKeyboard keyboard;
        keyboard.type("f");
        keyboard.press(enterKey);
        keyboard.idle(98 * 80);
        fresh.start(keyboard, c.target);
        fresh.run(printDrawing);
        fresh.expectMessage("    unknown error    ", c.detail);
        EXPECT_FALSE(fresh.ctx->printer.isOpen()) << c.target;
        EXPECT_EQ(filesOf(fresh.a), before) << c.target;
    }
}

TEST(PrinterFault, ACommandEndingAfterItsJobIsReportedFromTheBackground) {
    struct Case {
        const char* command;
        const char* says;
        bool failed;
    };
    for (const Case& c :
         {Case{"|cat >/dev/null; exit 3", "exited with status 3: device fault (25)", true},
          Case{"|cat >/dev/null", "exited with status 0", false}}) {
        FaultSession fresh;
        FakeKeyboard keyboard;
        fresh.start(keyboard, c.command);
        fresh.ctx->printer.setExitWait(std::chrono::milliseconds(0));
        fresh.ctx->printer.openPrinter();
        fresh.ctx->printer.printerWrite(std::vector<std::uint8_t>(5000, 7), true);
        fresh.ctx->printer.closePrinter();
        for (int i = 0; i < 5000 && fresh.host.notices.empty(); ++i) {
            reportPrinterJobs(*fresh.ctx);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(fresh.host.notices.size(), 1u) << c.command;
        EXPECT_NE(fresh.host.notices[0].find(c.says), std::string::npos) << fresh.host.notices[0];
        EXPECT_EQ(fresh.host.failureNotices.size(), c.failed ? 1u : 0u) << c.command;
        EXPECT_EQ(fresh.ctx->printer.backgroundJobCount(), 0u);
    }
}

} // namespace
} // namespace varnok::test

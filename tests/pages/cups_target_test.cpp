// The CUPS printer target on the command line: which queue it names, and names that are refused
// before anything runs.

#include <gtest/gtest.h>

#include "print_targets/cups/cups_spooler.hpp"
#include "print_targets/printer_target.hpp"
#include "program/command_line.hpp"

namespace varnok {
namespace {

TEST(CupsTarget, NamesTheDefaultQueueOrOneOfItsOwn) {
    EXPECT_EQ(cups::queueOfTarget("cups"), std::string());
    EXPECT_EQ(cups::queueOfTarget("cups:office"), "office");
    EXPECT_EQ(cups::queueOfTarget("cupsy"), std::nullopt);
    EXPECT_EQ(cups::queueOfTarget("|cups:x"), std::nullopt);
    EXPECT_EQ(cups::queueOfTarget("./cups"), std::nullopt); // a file named cups
    EXPECT_TRUE(app::printerTargetNamed("cups:office").spooler);
    EXPECT_FALSE(app::printerTargetNamed("LPT1.BIN").spooler);
    EXPECT_EQ(app::printerTargetNamed("cups").spooler->label(), "the default CUPS queue");
}

TEST(CupsTarget, AQueueNameCupsCouldNotTakeIsAUsageError) {
    for (const char* printer : {"cups:", "cups:a b", "cups:a/b", "cups:a#b", "cups:\"a\"",
                                "cups:a'b", "cups:a\\b", "cups:a\tb"}) {
        EXPECT_THROW(app::parseCommandLine({"--printer", printer}), app::CommandLineError)
            << printer;
    }
    EXPECT_EQ(app::parseCommandLine({"--printer", "cups:Office_2-laser"}).printer,
              "cups:Office_2-laser");
}

} // namespace
} // namespace varnok

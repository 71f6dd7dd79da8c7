// The printer code file written at start-up, the glyph table loaded, and the three start-up
// failure handlers: which failures ask the questions again and which start the editor anyway.

#include <gtest/gtest.h>

#include "core/startup_files.hpp"
#include "core/startup_fixture.hpp"
#include "support/screen_text.hpp"

namespace varnok::test {
namespace {

TEST(StartupFiles, AfterTheLowerFileMessageTheTitleAndDriveQuestionReturn) {
    StartupRun run;
    run.answerAll({"A", "N", "S", "E"});
    run.run(); // ends at the drive question of the second pass
    const Screen& screen = run.ctx.screen;

    EXPECT_FALSE(run.host.started);
    EXPECT_EQ(run.ctx.state.failureHandler, &startupHandlerB);
    EXPECT_EQ(screen.textRow, 17);
    EXPECT_EQ(textAt(screen, 2, 13, 6), "VARNOK");
    EXPECT_EQ(textAt(screen, 17, 9, 21), "DISK DRIVE (A - D)-? ");
    // The message area is redrawn from the empty drawing: the frame and message are gone.
    for (int y = 168; y < 192; ++y) {
        for (int x = 64; x < 248; ++x) {
            ASSERT_EQ(screen.pixel(x, y), 0) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace varnok::test

/*
 * Runs short chains of steps through the test context and checks where control goes when a step
 * fails. A step returns the step to run next or ends in fail, and what the steps append to
 * glyphText gives the order they ran in. The armed handler and the last error number sit in the
 * shared failureTrap, which the handlers read and the tests look at after the run.
 */
#include <gtest/gtest.h>

#include "core/driver.hpp"
#include "support/test_context.hpp"

namespace varnok::test {
namespace {

// Steps that leave a trace in glyphText, so a test sees the order in which control went.
Next finished(Context& ctx) {
    ctx.state.glyphText += "end;";
    return endProgram(ctx);
}
Next handler(Context& ctx) {
    ctx.state.glyphText += "handled " + std::to_string(ctx.state.failureTrap.lastErrorNumber) + ";";
    return resumeAt(finished);
}
Next secondFailureInOperation(Context& ctx) {
    ctx.state.glyphText += "third;";
    fail(err::diskFull);
}
Next handlerThatResumesAtAFailingStep(Context& ctx) {
    ctx.state.glyphText += "handled " + std::to_string(ctx.state.failureTrap.lastErrorNumber) + ";";
    // The step resumed at below fails with diskFull, so the second call must take this branch;
    // without it the handler and that step would call each other without end.
    if (ctx.state.failureTrap.lastErrorNumber == err::diskFull) {
        return resumeAt(finished);
    }
    return resumeAt(secondFailureInOperation);
}
Next failingWithoutArming(Context& ctx) {
    ctx.state.glyphText += "second;";
    fail(err::fileNotFound);
}
Next armingOperation(Context& ctx) {
    armFailureHandler(ctx, handler);
    ctx.state.glyphText += "first;";
    return Next{failingWithoutArming};
}
Next armingOperationTwice(Context& ctx) {
    // The handler is armed once here, and the test needs that one arming to catch both error 53
    // and error 61.
    armFailureHandler(ctx, handlerThatResumesAtAFailingStep);
    return Next{failingWithoutArming};
}
Next failingHandler(Context& ctx) {
    ctx.state.glyphText += "handler;";
    fail(err::deviceFault);
}
Next armingAFailingHandler(Context& ctx) {
    armFailureHandler(ctx, failingHandler);
    fail(err::badFileMode);
}
Next failingBeforeAnyHandler(Context&) {
    fail(err::subscriptOutOfRange);
}

TEST(Driver, AHandlerArmedForOneOperationCatchesALaterOneThatArmedNone) {
    TestContext t;
    EXPECT_EQ(t.run(armingOperation), 0);
    EXPECT_EQ(t.ctx.state.glyphText, "first;second;handled 53;end;");
    EXPECT_EQ(t.ctx.state.failureTrap.lastErrorNumber, err::fileNotFound);
    EXPECT_EQ(t.ctx.state.failureTrap.handler, &handler) << "the handler stays armed after it ran";
}

TEST(Driver, TheHandlerStaysInForceForFailuresAfterItResumed) {
    TestContext t;
    EXPECT_EQ(t.run(armingOperationTwice), 0);
    EXPECT_EQ(t.ctx.state.glyphText, "second;handled 53;third;handled 61;end;");
}

TEST(Driver, AFailureWhileAHandlerRunsEndsTheProgramWithItsText) {
    TestContext t;
    // The capture has to begin before the run, because the failure text is written while the
    // program ends.
    testing::internal::CaptureStderr();
    const int code = t.run(armingAFailingHandler);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    // A single "handler;" shows that the failure inside the handler did not enter it again.
    EXPECT_EQ(t.ctx.state.glyphText, "handler;");
    EXPECT_NE(errors.find("Device fault"), std::string::npos) << errors;
}

TEST(Driver, AFailureWithNoHandlerArmedEndsTheProgramWithItsText) {
    TestContext t;
    testing::internal::CaptureStderr();
    const int code = t.run(failingBeforeAnyHandler);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.find("Subscript out of range"), std::string::npos) << errors;
}

} // namespace
} // namespace varnok::test

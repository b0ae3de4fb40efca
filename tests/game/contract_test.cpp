// The broken-contract guard and the fixtures' check that no test passes over an Error line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/Contract.h"
#include "platform/engine/Log.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Harness.h"

namespace {

// The last macro argument is what a broken contract returns: -1 here, against 1 when the guard
// lets the call through.
int Guarded(bool broken) {
    TV_FAIL_IF(broken, "[Test] broken", -1);
    return 1;
}

// Shows whether the code after the guard ran, as a void function has no result to check.
bool reached = false;
void GuardedVoid(bool broken) {
    reached = false;
    TV_FAIL_IF(broken, "[Test] broken void");
    reached = true;
}

int ErrorLines() {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.level == engine::LogLevel::Error;
    return n;
}

class ContractTest : public GameFixture {};

TEST_F(ContractTest, TheGuardReportsOneErrorAndReturnsOnlyWhenBroken) {
    // Must come before the lines are logged. The text is matched as a part of the line, so it also
    // covers "[Test] broken void".
    test_support::ExpectErrorLine("[Test] broken");
    EXPECT_EQ(Guarded(false), 1);
    GuardedVoid(false);
    EXPECT_TRUE(reached);
    EXPECT_EQ(ErrorLines(), 0);

    EXPECT_EQ(Guarded(true), -1);
    GuardedVoid(true);
    EXPECT_FALSE(reached);
    EXPECT_EQ(ErrorLines(), 2);
}

TEST_F(ContractTest, AnErrorLineFailsTheTestUnlessItWasExpected) {
    // The macro passes only if the block yields exactly one non-fatal failure with this text, so
    // the failure is checked without failing this test.
    EXPECT_NONFATAL_FAILURE(
        {
            ContractBroken("[Test] unexpected");
            test_support::FailOnUnexpectedErrorLines();
        },
        "Unexpected error line: [Test] unexpected");
    // Reported once: a later check starts after the lines already checked.
    test_support::FailOnUnexpectedErrorLines();

    test_support::ExpectErrorLine("on purpose");
    ContractBroken("[Test] broken on purpose");
    // A warning needs no expectation: the check looks at Error lines only.
    engine::Log::Warning("[Test] bad outside input");
    test_support::FailOnUnexpectedErrorLines();
}

TEST(ContractHarnessTest, AnErrorWhileTheGameRunsFailsTheTestWhenTheHarnessEnds) {
    EXPECT_NONFATAL_FAILURE(
        {
            harness::Config config;
            config.boot = false;
            auto h = std::make_unique<harness::Harness>(config);
            ContractBroken("[Test] broken inside the game");
            h.reset();
        },
        "Unexpected error line: [Test] broken inside the game");
    EXPECT_FALSE(engine::Log::IsCapturing());  // the harness stops the capture it started
}

}  // namespace

/*
 * Drives the engine clock through its fixed and system modes and through changes of the local
 * offset. The clock is shared by the whole process, so the fixture puts back system time and
 * offset after each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"

using namespace engine;

namespace {

class ClockTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a fixed time cannot leak into later tests.
    void TearDown() override {
        Clock::UseSystem();
        Clock::UseSystemLocalOffset();
    }
};

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
    const DateTime start = DateTime::FromYmd(2024, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    Clock::SetFixed(start);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNow(), start);
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(Clock::UtcNow(), DateTime::FromYmd(2025, 1, 1, 1, 0, 0));
    Clock::Advance(-TimeSpan::FromDays(1));
    EXPECT_EQ(Clock::UtcNow(), DateTime::FromYmd(2024, 12, 31, 1, 0, 0));
}

TEST_F(ClockTest, LocalTimeIsUtcPlusTheOffset) {
    Clock::SetFixed(DateTime::FromYmd(2024, 3, 10, 23, 30, 0, DateTimeKind::Utc));
    // UTC is 23:30, so +1 gives 00:30 on the 11th and +0.5 lands exactly on midnight, which
    // already counts as the new day.
    const std::pair<double, DateTime> cases[] = {
        {+1.0, DateTime::FromYmd(2024, 3, 11)},  // local midnight already passed
        {-5.0, DateTime::FromYmd(2024, 3, 10)},
        {+0.5, DateTime::FromYmd(2024, 3, 11)},
        {0.0, DateTime::FromYmd(2024, 3, 10)},
    };
    for (const auto& [hours, today] : cases) {
        Clock::SetLocalOffset(TimeSpan::FromHours(hours));
        EXPECT_EQ(Clock::Now(), Clock::UtcNow() + TimeSpan::FromHours(hours)) << hours;
        EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(Clock::Today(), today) << hours;
        EXPECT_EQ(Clock::Today().Kind(), DateTimeKind::Local);
    }
}

TEST_F(ClockTest, AnAbsoluteDeadlineIgnoresAChangeOfTimeZone) {
    Clock::SetFixed(DateTime::FromYmd(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    Clock::SetLocalOffset(TimeSpan::FromHours(3));
    // 15:00 local plus one hour is stored as 13:00 UTC. At -8 that reads as 05:00 against a local
    // now of 04:00, still one hour away.
    const int64_t deadline = Clock::Now().AddHours(1).ToFileTimeUtc();
    Clock::SetLocalOffset(TimeSpan::FromHours(-8));
    const TimeSpan left = DateTime::FromFileTimeUtc(deadline).ToLocalTime() - Clock::Now();
    EXPECT_EQ(left, TimeSpan::FromHours(1));
}

TEST_F(ClockTest, SystemClockCanBeSkewedAndRestored) {
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_GE(Clock::UtcNow().Year(), 2024);
    // On the system clock Advance adds a skew and time keeps running; the next UseSystem drops it.
    Clock::Advance(TimeSpan::FromDays(365 * 100));
    EXPECT_GE(Clock::UtcNow().Year(), 2124);
    Clock::UseSystem();
    EXPECT_LT(Clock::UtcNow().Year(), 2124);
}

}  // namespace

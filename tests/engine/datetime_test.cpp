/*
 * Checks calendar arithmetic, file times, time spans, formatting and parsing against fixed values.
 * Most cases are pure computations. Those that involve local time or today's date first set the
 * shared Clock and put it back at the end, because these tests have no fixture to do it.
 * Out-of-range results are expected to stop at the ends of the range and not to wrap.
 */
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"

using namespace engine;

namespace {

// One moment in UTC with its file time, the number of 100-nanosecond ticks since the start of
// 1601, and the weekday and day of the year it must give.
struct FileTimeCase {
    int y, mo, d, h, mi, s;
    int64_t fileTime;
    DayOfWeek weekday;
    int dayOfYear;
};

// File times and weekdays computed independently of this code.
const FileTimeCase kFileTimes[] = {
    {1601, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
    {1970, 1, 1, 0, 0, 0, 116444736000000000, DayOfWeek::Thursday, 1},
    {2000, 1, 1, 0, 0, 0, 125911584000000000, DayOfWeek::Saturday, 1},
    {2024, 2, 29, 12, 0, 0, 133536816000000000, DayOfWeek::Thursday, 60},
    {2038, 1, 19, 3, 14, 8, 137919572480000000, DayOfWeek::Tuesday, 19},
    {9999, 12, 31, 23, 59, 59, 2650467743990000000, DayOfWeek::Friday, 365},
};

// Each row is converted in both directions, so an error in one cannot be hidden by the same error
// in the other. The 1970 row is 134774 days * 86400 s * 10,000,000 ticks.
TEST(DateTime, FileTimeTableBothWays) {
    for (const auto& c : kFileTimes) {
        // Names the failing row, since the checks below are the same for all of them.
        SCOPED_TRACE(c.fileTime);
        const DateTime utc = DateTime::FromYmd(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc);
        EXPECT_EQ(utc.ToFileTimeUtc(), c.fileTime);
        const DateTime back = DateTime::FromFileTimeUtc(c.fileTime);
        EXPECT_EQ(back, utc);
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfWeek(), c.weekday);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTime, LocalValuesAreConvertedBeforeTheFileTime) {
    // With a fixed offset of +2 the result does not depend on the time zone of the machine; 14:00
    // local is the 12:00 UTC of the table's leap-day row.
    Clock::SetLocalOffset(TimeSpan::FromHours(2));
    const DateTime local = DateTime::FromYmd(2024, 2, 29, 14, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToFileTimeUtc(), 133536816000000000);  // 12:00 UTC
    EXPECT_EQ(DateTime::FromFileTimeUtc(133536816000000000).ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime().ToLocalTime(), local);
    Clock::UseSystemLocalOffset();
}

// The lowest value lies long before year 1 and the highest some 29,000 years after 1601, so
// neither fits the calendar.
TEST(DateTime, FileTimesOutsideTheRangeAreClamped) {
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX), DateTime::MaxValue());
}

TEST(DateTime, ArithmeticAcrossMonthYearAndLeapBoundaries) {
    auto ymd = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::FromYmd(y, m, d, h, mi, s); };
    EXPECT_EQ(ymd(2023, 12, 31, 23, 59, 59).AddSeconds(1), ymd(2024, 1, 1));
    EXPECT_EQ(ymd(2024, 2, 28).AddDays(1), ymd(2024, 2, 29));
    EXPECT_EQ(ymd(2023, 2, 28).AddDays(1), ymd(2023, 3, 1));
    EXPECT_EQ(ymd(1900, 2, 28).AddDays(1), ymd(1900, 3, 1));  // century, not leap
    EXPECT_EQ(ymd(2000, 2, 28).AddDays(1), ymd(2000, 2, 29));  // 400th year, leap
    EXPECT_EQ(ymd(2024, 3, 1).AddHours(-1), ymd(2024, 2, 29, 23));
    EXPECT_EQ(ymd(2024, 1, 1).AddMinutes(-1), ymd(2023, 12, 31, 23, 59));
    // A day that the target month lacks becomes its last day: January 31 plus a month is February
    // 29 or 28, and never runs over into March.
    EXPECT_EQ(ymd(2024, 1, 31).AddMonths(1), ymd(2024, 2, 29));
    EXPECT_EQ(ymd(2023, 1, 31).AddMonths(1), ymd(2023, 2, 28));
    EXPECT_EQ(ymd(2024, 2, 29).AddYears(1), ymd(2025, 2, 28));
    // Month 11 + 3 = 14 carries into month 2 of the next year.
    EXPECT_EQ(ymd(2024, 11, 15).AddMonths(3), ymd(2025, 2, 15));
    EXPECT_EQ((ymd(2024, 3, 1) - ymd(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_EQ((ymd(2023, 3, 1) - ymd(2023, 2, 1)).TotalDays(), 28.0);
    // The span contains February 29, 2024, hence 366 days.
    EXPECT_EQ((ymd(2025, 1, 1) - ymd(2024, 1, 1)).Days(), 366);
    EXPECT_EQ(ymd(2024, 5, 6, 13, 14, 15).Date(), ymd(2024, 5, 6));
    EXPECT_EQ(ymd(2024, 5, 6, 13, 14, 15).TimeOfDay(), TimeSpan(0, 13, 14, 15));
    EXPECT_LT(ymd(2024, 5, 6), ymd(2024, 5, 6, 0, 0, 1));
    // Half a day is kept as 12 hours, not rounded away.
    EXPECT_EQ(ymd(2024, 5, 6) + TimeSpan::FromDays(1.5), ymd(2024, 5, 7, 12));
}

TEST(DateTime, ResultsSaturateAtTheEndsOfTheCalendar) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddYears(5), DateTime::MaxValue());
    // The next month would be in year 10000, so the result is the very last moment and not
    // December 31 at midnight.
    EXPECT_EQ(DateTime::FromYmd(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
    // Adding this tick count naively could overflow the 64-bit sum, so the limit has to be applied
    // without relying on a wrapped result.
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
}

TEST(TimeSpan, ComponentsTotalsAndConstruction) {
    // 25.5 hours split into 1 day, 1 hour and 30 minutes. Hours gives only the part left over from
    // whole days, TotalHours the whole span.
    const TimeSpan s = TimeSpan::FromHours(25.5);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 30);
    EXPECT_DOUBLE_EQ(s.TotalHours(), 25.5);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), 1530.0);

    const TimeSpan negative = TimeSpan::FromSeconds(-90);
    // Components are cut towards zero and each carries the sign: -90 seconds are -1 minute and -30
    // seconds, not -2 minutes and +30.
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -90.0);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromSeconds(90));

    // A tick is 100 nanoseconds, so a millisecond has 10,000 and the fraction of the argument
    // counts.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15000);
    EXPECT_EQ(TimeSpan(1, 2, 3, 4), TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                                        TimeSpan::FromSeconds(4));
    EXPECT_EQ(TimeSpan::FromMinutes(2) - TimeSpan::FromSeconds(30), TimeSpan::FromSeconds(90));
    // Far more than 64-bit ticks can hold; the conversion must stop at the maximum, as the sum
    // below does.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromSeconds(1), TimeSpan::MaxValue());
    // The negative range reaches one tick further than the positive one, so the negated minimum
    // has no exact value and becomes the maximum.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
}

TEST(DateTime, FormatsText) {
    const DateTime t = DateTime::FromYmd(2024, 3, 7, 15, 4, 5).AddMilliseconds(123);
    // The length of a letter run picks the form: d is 7, dd is 07, ddd is Thu, dddd is Thursday.
    // In the last row quotes and the backslash keep letters as plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"yyyy-MM-dd", "2024-03-07"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-07 15:04:05"},
        {"dd/MM/yyyy", "07/03/2024"},
        {"HH:mm:ss", "15:04:05"},
        {"MM/dd/yyyy", "03/07/2024"},
        {"d/M/yy h:mm tt", "7/3/24 3:04 PM"},
        {"dddd, MMMM d", "Thursday, March 7"},
        {"ddd MMM", "Thu Mar"},
        {"HH:mm:ss.fff", "15:04:05.123"},
        {"'Day' d \\d", "Day 7 d"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(t.ToString(format), expected) << format;
    // Hour 0 is written as 12 on the 12-hour clock.
    EXPECT_EQ(DateTime::FromYmd(2024, 1, 1).ToString("h tt"), "12 AM");
}

TEST(DateTime, ParsesTheGameFormats) {
    DateTime out;
    ASSERT_TRUE(DateTime::TryParse("2024-02-29", out));
    EXPECT_EQ(out, DateTime::FromYmd(2024, 2, 29));
    // Spaces around the text are ignored; a doubled space inside it is rejected further down.
    ASSERT_TRUE(DateTime::TryParse(" 2024-02-29 23:59:58 ", out));
    EXPECT_EQ(out, DateTime::FromYmd(2024, 2, 29, 23, 59, 58));
    ASSERT_TRUE(DateTime::TryParseExact("31/12/1999", "dd/MM/yyyy", out));
    EXPECT_EQ(out, DateTime::FromYmd(1999, 12, 31));
    // The day half is matched in either case, and 11 pm becomes hour 23.
    ASSERT_TRUE(DateTime::TryParseExact("12/31/1999 11:05 pm", "MM/dd/yyyy hh:mm tt", out));
    EXPECT_EQ(out, DateTime::FromYmd(1999, 12, 31, 23, 5, 0));

    const DateTime t = DateTime::FromYmd(2031, 7, 4, 6, 7, 8);
    // Writing and reading back with the same format must give the same moment. The last format
    // also has the parser accept names of weekdays and months.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "dddd d MMMM yyyy HH:mm:ss"}) {
        ASSERT_TRUE(DateTime::TryParseExact(t.ToString(format), format, out)) << format;
        EXPECT_EQ(out, t) << format;
    }
}

TEST(DateTime, TimeOnlyFormatsTakeTodaysDate) {
    // Fixes both time and offset, since today's date is taken from the clock and would otherwise
    // vary by day and zone.
    Clock::SetFixed(DateTime::FromYmd(2030, 6, 15, 10, 0, 0, DateTimeKind::Utc));
    Clock::SetLocalOffset(TimeSpan::Zero());
    DateTime out;
    ASSERT_TRUE(DateTime::TryParseExact("08:30:00", "HH:mm:ss", out));
    EXPECT_EQ(out, DateTime::FromYmd(2030, 6, 15, 8, 30, 0));
    Clock::UseSystem();
    Clock::UseSystemLocalOffset();
}

TEST(DateTime, ParseRejectsMalformedAndOutOfRangeDates) {
    // Besides impossible dates these cover form: missing leading zeros, extra digits, signs, wrong
    // separators, a time without seconds and trailing text. February 29 is refused in 2023 only
    // because that is no leap year.
    const char* rejected[] = {
        "",           "2023-02-29",          "2024-02-30",          "2024-04-31",          "2024-13-01",
        "2024-00-10", "2024-01-00",          "0000-01-01",          "2024-1-05",           "24-01-05",
        "2024/01/05", "2024-01-05x",         "2024-01-05 24:00:00", "2024-01-05 23:60:00", "2024-01-05 23:59:60",
        "abcd-ef-gh", "+2024-01-05",         "2024-01-05 10:20",    "20240-01-05",         "2024-01-05  10:20:30",
        "-001-01-01", "2024-01-05T10:20:30Z",
    };
    for (const char* text : rejected) {
        // Starts with a valid date, so the check for MinValue proves that a failed parse
        // overwrites the result.
        DateTime out = DateTime::FromYmd(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, DateTime::MinValue()) << text;
    }
    DateTime out;
    EXPECT_FALSE(DateTime::TryParseExact("31/04/2024", "dd/MM/yyyy", out));
    EXPECT_FALSE(DateTime::TryParseExact("Friday 7 March 2024", "dddd d MMMM yyyy", out));  // it was a Thursday
    // With hh the hour must fit the 12-hour clock, so 13 fails even though the PM mark agrees with
    // it.
    EXPECT_FALSE(DateTime::TryParseExact("13:00 PM", "hh:mm tt", out));
}

}  // namespace

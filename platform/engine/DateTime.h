#pragma once
// Calendar values in the shape the game code expects: 100-ns ticks counted from
// 0001-01-01 00:00 (proleptic Gregorian). A DateTime carries a kind but no zone;
// conversions between universal and local time go through the injectable Clock.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    // Rounded to the nearest tick; values beyond the range saturate.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks; }
    // Components truncate toward zero, so a negative span has negative components.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    TimeSpan Duration() const;  // absolute value, saturating

    // Arithmetic saturates instead of wrapping.
    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // An invalid date gives MinValue and an error line; check with IsValid or use TryParse for outside input.
    static DateTime FromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromFileTimeUtc(int64_t fileTime);  // Utc kind; clamped to the valid range
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    // "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss", surrounding blanks allowed.
    // The result is Unspecified; on failure out is MinValue.
    static bool TryParse(std::string_view text, DateTime& out);
    // Format letters as in ToString; the whole text must match and every field be in range.
    // Without a date part the date is today (Clock); without a year it is this year.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1-based
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Results saturate at MinValue / MaxValue.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the target month's length
    DateTime AddYears(int years) const;

    // Universal/local conversion uses the Clock's local offset; Utc stays, Local converts,
    // Unspecified is taken as local by ToUniversalTime and as universal by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // 100-ns intervals since 1601-01-01 UTC; a Local value is converted to UTC first.
    int64_t ToFileTimeUtc() const;
    int64_t ToUnixSeconds() const;

    // Letters: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff tt;
    // 'quoted' text and \x are literal, other characters are copied. Names are English.
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

    DateTime operator+(TimeSpan s) const { return AddTicks(s.ticks); }
    DateTime operator-(TimeSpan s) const;
    TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime& operator+=(TimeSpan s) { return *this = *this + s; }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }
    // Like the platform this code was written for, comparisons look at ticks only, not at the kind.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine

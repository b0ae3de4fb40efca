/*
 * Does calendar arithmetic, time zone conversion, formatting and parsing on a single count of
 * ticks since 0001-01-01. Calendar fields are not stored: they are worked out from the ticks when
 * asked for, and changes build a new value through the clamping constructor. Out-of-range
 * arithmetic therefore stops at the first or last representable moment. Local conversions and
 * parsing of incomplete dates depend on Clock, so their results follow its fixed time and offset.
 */
#include "platform/engine/DateTime.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>

namespace engine {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// Sunday has to come first, because the numeric DayOfWeek value indexes this table and is compared
// with the index found when parsing.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// An overflow needs both operands to have the same sign, so the sign of b alone tells which end
// was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::MaxTicks); }

// Rounds to the nearest tick, so 1.5 seconds gives 15,000,000. The limits lie just inside the
// int64 range because llround has no defined result beyond it; NaN becomes zero for the same
// reason.
TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan::Zero();
    const double t = value * static_cast<double>(ticksPerUnit);
    if (t >= 9.2e18) return TimeSpan::MaxValue();
    if (t <= -9.2e18) return TimeSpan::MinValue();
    return TimeSpan(std::llround(t));
}

// Does not check its arguments, so callers must pass a real date. For 1970-01-01 the library's day
// count is 0, and the sum is the 719,162 days before it.
int64_t TicksFromYmd(int y, int m, int d) {
    const sys_days sd{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    return (sd.time_since_epoch().count() + kDaysToUnixEpoch) * TimeSpan::TicksPerDay;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromTicks(int64_t ticks) {
    // The division drops the time of day. Ticks are not negative here, so truncating gives the
    // correct day.
    const sys_days sd{days{ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch}};
    const year_month_day ymd{sd};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Pads with zeros but does not cut: 7 at width 2 gives 07, while 2024 at width 3 stays 2024.
void AppendNumber(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Needs i to be inside f, since the character there counts as the first of the run.
size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which bytes above 127 can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Reads between minDigits and maxDigits ASCII digits.
std::optional<int> ReadDigits(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits) {
    size_t n = 0;
    int value = 0;
    // Takes as many digits as allowed, so with a maximum of 2 the text 123 yields 12 and leaves
    // the 3 for the next token.
    while (n < maxDigits && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
        value = value * 10 + (text[pos + n] - '0');
        ++n;
    }
    // On failure pos has not moved; it advances only together with a returned value.
    if (n < minDigits) return std::nullopt;
    pos += n;
    return value;
}

// Matches one of the names (full, or its first three letters when abbreviated); returns its index.
template <size_t N>
std::optional<int> ReadName(std::string_view text, size_t& pos, const std::array<const char*, N>& names, bool abbreviated) {
    for (size_t i = 0; i < N; ++i) {
        std::string_view name = names[i];
        if (abbreviated) name = name.substr(0, 3);
        if (pos + name.size() <= text.size() && EqualsIgnoreCase(text.substr(pos, name.size()), name)) {
            pos += name.size();
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// An empty optional means that the format did not ask for the field, which differs from a parsed
// 0. The defaults in TryParseExact and ResolveHour rely on this.
struct ParsedFields {
    std::optional<int> year, month, day, hour, hour12, minute, second, weekday;
    std::optional<bool> pm;
    int64_t fractionTicks = 0;
};

// Consumes the text for one run of n equal format letters, advances pos and stores the value.
// Ranges are mostly left to the final validity check, so month 13 is still accepted here.
bool ParseToken(std::string_view text, size_t& pos, char c, size_t n, ParsedFields& p) {
    auto digits = [&](size_t minD, size_t maxD) { return ReadDigits(text, pos, minD, maxD); };
    switch (c) {
        case 'y':
            if (n <= 2) {
                auto v = digits(n, 2);
                if (!v) return false;
                // So 29 becomes 2029 and 30 becomes 1930.
                p.year = *v <= 29 ? 2000 + *v : 1900 + *v;  // two-digit years: 00-29 are 20xx
                return true;
            }
            // Three letters accept three or four digits, four letters exactly four.
            return (p.year = digits(n, std::max<size_t>(n, 4))).has_value();
        case 'M':
            if (n >= 3) {
                auto index = ReadName(text, pos, kMonthNames, n == 3);
                // The table index starts at 0, months at 1.
                if (index) p.month = *index + 1;
                return index.has_value();
            }
            return (p.month = digits(n, 2)).has_value();
        case 'd':
            // A weekday cannot determine the date; it is kept so that the finished date can be
            // checked against it.
            if (n >= 3) return (p.weekday = ReadName(text, pos, kDayNames, n == 3)).has_value();
            return (p.day = digits(n, 2)).has_value();
        case 'H': return (p.hour = digits(n, 2)).has_value();
        case 'h': return (p.hour12 = digits(n, 2)).has_value();
        case 'm': return (p.minute = digits(n, 2)).has_value();
        case 's': return (p.second = digits(n, 2)).has_value();
        case 'f': {
            // Seven digits reach a single tick, so a finer fraction could not be stored.
            if (n > 7) return false;
            auto v = digits(n, n);
            if (!v) return false;
            int64_t scale = 1;
            // Scales the digits up to ticks: fff with 250 is multiplied by 10,000 and gives
            // 2,500,000 ticks, a quarter of a second.
            for (size_t k = n; k < 7; ++k) scale *= 10;
            p.fractionTicks = *v * scale;
            return true;
        }
        case 't': {
            // Both markers have the same length, so one length check and one advance serve for
            // either.
            const std::string_view am = n == 1 ? "A" : "AM", pmText = n == 1 ? "P" : "PM";
            if (pos + am.size() > text.size()) return false;
            if (EqualsIgnoreCase(text.substr(pos, am.size()), am)) p.pm = false;
            else if (EqualsIgnoreCase(text.substr(pos, pmText.size()), pmText)) p.pm = true;
            else return false;
            pos += am.size();
            return true;
        }
        default: break;
    }
    // Any other character must appear as it is, as many times as written.
    for (size_t k = 0; k < n; ++k, ++pos) {
        if (pos >= text.size() || text[pos] != c) return false;
    }
    return true;
}

bool MatchLiteral(std::string_view text, size_t& pos, std::string_view literal) {
    // substr cuts at the end of the text, so a text that is too short compares as different
    // instead of being read past its end.
    if (text.substr(pos, literal.size()) != literal) return false;
    pos += literal.size();
    return true;
}

// A 12-hour field takes precedence over a 24-hour one. The remainder turns 12 into 0, so 12 AM is
// hour 0 and 12 PM is 12; without a marker the morning is assumed. A 24-hour value passes
// unchecked, as IsValid tests it later.
std::optional<int> ResolveHour(const ParsedFields& p) {
    if (p.hour12) {
        if (*p.hour12 < 1 || *p.hour12 > 12) return std::nullopt;
        const int h = *p.hour12 % 12;
        return p.pm.value_or(false) ? h + 12 : h;
    }
    return p.hour.value_or(0);
}

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TicksPerDay); }

// For the lowest value the saturating negation gives the highest one, so the result is not
// negative.
TimeSpan TimeSpan::Duration() const { return ticks < 0 ? -*this : *this; }
TimeSpan TimeSpan::operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(ticks, o.ticks)); }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return *this + -o; }
// INT64_MIN has no positive counterpart and negating it would overflow, so the highest value
// stands in.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks == INT64_MIN ? INT64_MAX : -ticks); }

// ---- DateTime: construction ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

bool DateTime::IsLeapYear(int y) { return year{y}.is_leap(); }

int DateTime::DaysInMonth(int y, int m) {
    if (m < 1 || m > 12) return 0;
    // The library finds the last day with leap years counted, such as 29 for February 2024.
    const auto last = year{y} / month{static_cast<unsigned>(m)} / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool DateTime::IsValid(int y, int m, int d, int h, int mi, int s) {
    // Year and month are tested first, so the day check below gets a real month length. Second 60
    // is refused, so leap seconds are not valid.
    if (y < 1 || y > 9999 || m < 1 || m > 12) return false;
    if (d < 1 || d > DaysInMonth(y, m)) return false;
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

DateTime DateTime::FromYmd(int y, int m, int d, int h, int mi, int s, DateTimeKind kind) {
    if (!IsValid(y, m, d, h, mi, s)) {
        Log::Errorf("[DateTime] invalid date {:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, h, mi, s);
        // An invalid date gives 0001-01-01 in the requested kind; callers that must tell the two
        // apart have to use IsValid first.
        return DateTime(0, kind);
    }
    const int64_t t = TicksFromYmd(y, m, d) + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
                      s * TimeSpan::TicksPerSecond;
    return DateTime(t, kind);
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    // The sum saturates and the constructor then clamps it, so extreme file times end at the first
    // or last moment.
    return DateTime(SaturatingAdd(fileTime, FileTimeEpochTicks), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    const int64_t limit = MaxTicks / TimeSpan::TicksPerSecond;
    // Clamped before the multiplication, which could overflow int64 otherwise; the constructor
    // then brings the sum into the valid range.
    const int64_t clamped = std::clamp<int64_t>(seconds, -limit, limit);
    return DateTime(UnixEpochTicks + clamped * TimeSpan::TicksPerSecond, kind);
}

// ---- DateTime: components ----

int DateTime::Year() const { return CivilFromTicks(ticks_).year; }
int DateTime::Month() const { return CivilFromTicks(ticks_).month; }
int DateTime::Day() const { return CivilFromTicks(ticks_).day; }
// Counts whole hours since the start and keeps the remainder of 24. The smaller units below work
// the same way with their own modulus.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

// Within the class the plain name DayOfWeek means this method, so the enum needs the engine::
// prefix.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

// Counted from 1: on 1 February 31 whole days have passed since New Year, which gives 32.
int DateTime::DayOfYear() const {
    const int y = Year();
    return static_cast<int>((ticks_ - TicksFromYmd(y, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

// Removes the time of day and keeps the kind, so a local moment gives local midnight.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

// ---- DateTime: arithmetic ----

DateTime DateTime::AddTicks(int64_t t) const { return DateTime(SaturatingAdd(ticks_, t), kind_); }
DateTime DateTime::operator-(TimeSpan s) const { return Add(-s); }
DateTime DateTime::AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
DateTime DateTime::AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
DateTime DateTime::AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
DateTime DateTime::AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
// Amounts may be fractional or negative: 0.5 adds twelve hours. A day is always 24 hours here,
// with no regard to clock changes.
DateTime DateTime::AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilFromTicks(ticks_);
    // Numbers the months in one row so that year borders need no special case: January 2024 plus 1
    // gives 24289, which splits back into 2024 and February. Index 12 is January of year 1, the
    // earliest month allowed.
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return DateTime(0, kind_);
    if (index >= 10000 * 12) return DateTime(MaxTicks, kind_);
    const int y = static_cast<int>(index / 12);
    const int m = static_cast<int>(index % 12) + 1;
    // A day the target month lacks becomes its last one: 31 January 2024 plus one month is 29
    // February. Adding a month twice can therefore differ from adding two at once.
    const int d = std::min(c.day, DaysInMonth(y, m));
    return DateTime(TicksFromYmd(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Multiplying as int64 avoids overflow. The bound of 200,000 months exceeds the whole calendar
    // of 9999 years, so clamping there does not change the result. From 29 February a step to a
    // common year gives the 28th.
    return AddMonths(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(years) * 12, -200000, 200000)));
}

// ---- DateTime: universal and local time ----

DateTime DateTime::ToUniversalTime() const {
    // A value not marked Utc is taken as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset that applies at this local moment: look it up near the moment itself.
    const DateTime guess = DateTime(ticks_, DateTimeKind::Utc) - Clock::LocalOffsetAt(DateTime(ticks_, DateTimeKind::Utc));
    // The offset is looked up again at the guessed moment, since the first lookup read the local
    // time as if it were universal and may have hit the other side of a clock change. Both lookups
    // pass Utc values: the system lookup calls ToUnixSeconds, which for a Local value would come
    // back here without end.
    return (DateTime(ticks_, DateTimeKind::Utc) - Clock::LocalOffsetAt(guess)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    // A value not marked Local is taken as universal, so the offset at that exact moment applies
    // and one lookup is enough.
    if (kind_ == DateTimeKind::Local) return *this;
    const DateTime utc(ticks_, DateTimeKind::Utc);
    return (utc + Clock::LocalOffsetAt(utc)).WithKind(DateTimeKind::Local);
}

int64_t DateTime::ToFileTimeUtc() const {
    // Only Local values are converted; the ticks of other kinds count as universal already.
    const int64_t utcTicks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    return utcTicks - FileTimeEpochTicks;
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t utcTicks = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    // Negative before 1970. One tick before the epoch gives -1 second, where plain division would
    // give 0.
    const int64_t delta = utcTicks - UnixEpochTicks;
    // Floor, so moments before 1970 round toward the past.
    return delta >= 0 ? delta / TimeSpan::TicksPerSecond : -((-delta + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

// ---- DateTime: text ----

std::string DateTime::ToString(std::string_view f) const {
    // Walks the format in runs of equal letters, where the length of the run selects the form: for
    // March, M gives 3, MM 03, MMM Mar and MMMM March.
    const Civil c = CivilFromTicks(ticks_);
    const int hour = Hour();
    std::string out;
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const size_t n = RunLength(f, i);
        const int w = static_cast<int>(n);
        switch (ch) {
            case 'y':
                // Year 2005 gives 05 for yy and 5 for y.
                if (n <= 2) AppendNumber(out, c.year % 100, w);
                else AppendNumber(out, c.year, w);
                break;
            case 'M':
                if (n >= 4) out += kMonthNames[c.month - 1];
                else if (n == 3) out += std::string_view(kMonthNames[c.month - 1]).substr(0, 3);
                else AppendNumber(out, c.month, w);
                break;
            case 'd':
                if (n >= 4) out += kDayNames[static_cast<int>(DayOfWeek())];
                else if (n == 3) out += std::string_view(kDayNames[static_cast<int>(DayOfWeek())]).substr(0, 3);
                else AppendNumber(out, c.day, w);
                break;
            case 'H': AppendNumber(out, hour, std::min(w, 2)); break;
            // Hours 0 and 12 both read 12, and 13 reads 1.
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, std::min(w, 2)); break;
            case 'm': AppendNumber(out, Minute(), std::min(w, 2)); break;
            case 's': AppendNumber(out, Second(), std::min(w, 2)); break;
            case 'f': {
                const int digits = std::min(w, 7);
                int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
                // Drops digits without rounding: 1,239,999 ticks with ff are divided by 100,000
                // and give 12.
                for (int k = digits; k < 7; ++k) fraction /= 10;
                AppendNumber(out, fraction, digits);
                break;
            }
            case 't': out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
            case '\'':
            case '"': {
                const size_t end = f.find(ch, i + 1);
                // Without a closing quote the rest of the format is copied as text, while
                // TryParseExact rejects such a format.
                const size_t stop = end == std::string_view::npos ? f.size() : end;
                out += f.substr(i + 1, stop - i - 1);
                i = end == std::string_view::npos ? f.size() : end + 1;
                // The index has been moved past the quoted part already, so the step at the loop's
                // end must be skipped.
                continue;
            }
            case '\\':
                // The next character is copied literally; a backslash at the very end adds
                // nothing.
                if (i + 1 < f.size()) out += f[i + 1];
                i += 2;
                continue;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view f, DateTime& out) {
    // Reset first, so that every failure below leaves a default value and not a partial one.
    out = DateTime();
    ParsedFields p;
    size_t pos = 0;
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        if (ch == '\'' || ch == '"') {
            const size_t end = f.find(ch, i + 1);
            // Quoted text must appear exactly, case included, unlike month and day names.
            if (end == std::string_view::npos || !MatchLiteral(text, pos, f.substr(i + 1, end - i - 1))) return false;
            i = end + 1;
            continue;
        }
        if (ch == '\\') {
            if (i + 1 >= f.size() || !MatchLiteral(text, pos, f.substr(i + 1, 1))) return false;
            i += 2;
            continue;
        }
        const size_t n = RunLength(f, i);
        if (!ParseToken(text, pos, ch, n, p)) return false;
        i += n;
    }
    // Text left over after the format is a failure, so 2024-01-05x does not pass as a date.
    if (pos != text.size()) return false;

    // A format without a date part means today; one without a year means this year.
    const bool hasDate = p.year || p.month || p.day;
    // Month and day stay 1 when the format has some date part but not these: yyyy alone gives 1
    // January, and MM alone gives the first of that month in this year.
    int y = 1, m = 1, d = 1;
    if (!hasDate || !p.year) {
        const DateTime today = Clock::Today();
        y = today.Year();
        if (!hasDate) m = today.Month(), d = today.Day();
    }
    y = p.year.value_or(y);
    m = p.month.value_or(m);
    d = p.day.value_or(d);
    const std::optional<int> h = ResolveHour(p);
    const int mi = p.minute.value_or(0), s = p.second.value_or(0);
    // Checked before FromYmd, so bad input is refused quietly and not logged as an error. Hour 24
    // and 30 February fail here.
    if (!h || !IsValid(y, m, d, *h, mi, s)) return false;
    // The fraction is below one second, so adding it cannot change the date or the weekday tested
    // next.
    DateTime result = FromYmd(y, m, d, *h, mi, s).AddTicks(p.fractionTicks);
    if (p.weekday && static_cast<int>(result.DayOfWeek()) != *p.weekday) return false;
    out = result;
    return true;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Blank text becomes an empty view, which fails in each format because the year needs digits.
    const std::string_view trimmed = first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
    for (std::string_view format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd'T'HH:mm:ss"}) {
        // The order of the formats does not affect the result: a text with a time fails the
        // date-only format because characters are left over.
        if (TryParseExact(trimmed, format, out)) return true;
    }
    out = DateTime();
    return false;
}

}  // namespace engine

/*
 * Converts configuration text to booleans, integers and doubles without depending on the locale
 * for numbers. The numeric readers trim blanks and take off one sign before checking the shape
 * themselves, then leave the conversion to std::from_chars. Doubles pass through NormalizeDecimal
 * first, and DecimalMagnitude is consulted only when the result does not fit a double. Text that
 * breaks the rules yields nullopt.
 */
#include "platform/services/firebase/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::services {
namespace {

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a holds. The unsigned char casts matter because std::tolower is undefined for negative
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes a leading '+' or '-'; true for '-'.
bool TakeSign(std::string_view& s) {
    // At most one sign is taken, so "+-5" leaves "-5", which the digit checks then reject.
    if (s.empty() || (s.front() != '+' && s.front() != '-')) return false;
    const bool negative = s.front() == '-';
    s.remove_prefix(1);
    return negative;
}

// Copies the number without group separators into out when the text has the invariant
// shape: digits[,digits]*[.digits][e[sign]digits], at least one mantissa digit.
bool NormalizeDecimal(std::string_view s, std::string& out) {
    // For example, "1,234.5E+3" becomes "1234.5e+3", while ",5", "1,,2" and "5," are refused.
    // Group sizes are not checked, so "1,2" becomes "12".
    size_t i = 0;
    size_t mantissaDigits = 0;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == ',')) {
        if (s[i] == ',') {
            // A separator must follow a digit and precede one.
            if (mantissaDigits == 0 || i + 1 >= s.size() || !IsDigit(s[i + 1])) return false;
        } else {
            out += s[i];
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        out += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            ++mantissaDigits;
        }
    }
    // Rejects a lone "." or an exponent without a mantissa, yet lets "5." and ".5" through.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            out += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    // Leftover characters, such as a comma after the decimal point, make the whole text invalid.
    return i == s.size();
}

// Roughly the power of ten of a normalized decimal: > 0 for large values, <= 0 for small ones.
int64_t DecimalMagnitude(const std::string& normal) {
    const size_t e = normal.find('e');
    const std::string mantissa = normal.substr(0, e);
    int64_t exponent = 0;
    if (e != std::string::npos) {
        const std::string exp = normal.substr(e + 1);
        // std::from_chars accepts a leading '-' but not '+', so the plus is skipped.
        const char* first = exp.data() + (exp[0] == '+' ? 1 : 0);
        if (std::from_chars(first, exp.data() + exp.size(), exponent).ec != std::errc()) {
            // An exponent too long even for int64_t is replaced by a huge one of the same sign,
            // which settles the direction.
            exponent = exp[0] == '-' ? INT32_MIN : INT32_MAX;
        }
    }
    const size_t dot = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string::npos) return INT32_MIN;
    // Counts from the first non-zero digit to the point: "1e400" gives 1 + 400 = 401, "0.001"
    // gives -2, and "1e-400" gives 1 - 400 = -399.
    const int64_t position = firstNonZero < dot ? static_cast<int64_t>(dot - firstNonZero)
                                                : -static_cast<int64_t>(firstNonZero - dot - 1);
    return position + exponent;
}

}  // namespace

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue: return "Static";
        case ValueSource::DefaultValue: return "Default";
        case ValueSource::RemoteValue: return "Remote";
    }
    return "Static";
}

// The text is not trimmed, unlike in the numeric readers, so " true" gives nullopt.
std::optional<bool> ParseConfigBoolean(std::string_view text) {
    static constexpr std::array kTrue = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array kFalse = {"0", "false", "f", "no", "n", "off", ""};
    for (const char* t : kTrue) {
        if (EqualsIgnoreCase(text, t)) return true;
    }
    for (const char* f : kFalse) {
        if (EqualsIgnoreCase(text, f)) return false;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseConfigLong(std::string_view text) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s);
    // Group separators are not accepted here, so "1,000" is an error as an integer but 1000 as a
    // double.
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return std::nullopt;
    // Parse with the sign attached so INT64_MIN is reachable and overflow is caught.
    std::string digits = negative ? "-" : "";
    digits.append(s);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseConfigDouble(std::string_view text) {
    std::string_view s = Trim(text);
    const bool negative = TakeSign(s);
    const double sign = negative ? -1.0 : 1.0;
    // Compared after the sign is removed, so "-Infinity" works; a sign before "NaN" has no effect.
    if (EqualsIgnoreCase(s, "Infinity")) return sign * std::numeric_limits<double>::infinity();
    if (EqualsIgnoreCase(s, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    std::string normal;
    if (!NormalizeDecimal(s, normal)) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Valid even when the value is out of range, because std::from_chars still sets end past the
    // matched text.
    if (end != normal.data() + normal.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Like the invariant parser: too large becomes infinity, too small becomes zero.
        value = DecimalMagnitude(normal) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    // Applied last, so overflow of a negative number gives minus infinity and "-0" gives negative
    // zero.
    return sign * value;
}

}  // namespace engine::services

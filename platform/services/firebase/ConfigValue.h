#pragma once
// A remote-configuration value and its readers, with the service's parse rules:
//  - text: the value as stored; a key with no value at all reads as empty text;
//  - boolean: "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off"
//    and empty text are false; any letter case; anything else is an error;
//  - 64-bit integer: optional blanks around an optional sign and decimal digits;
//  - double: invariant number format (blanks, sign, digits with ',' group separators,
//    '.', exponent, "Infinity"/"NaN"); empty or non-numeric text is an error.
// A reader that fails answers nullopt, so the caller sees the failed parse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

const char* ValueSourceName(ValueSource source);

std::optional<bool> ParseConfigBoolean(std::string_view text);
std::optional<int64_t> ParseConfigLong(std::string_view text);
std::optional<double> ParseConfigDouble(std::string_view text);

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string data, ValueSource source) : data_(std::move(data)), source_(source) {}

    const std::string& StringValue() const { return data_; }
    std::optional<bool> BooleanValue() const { return ParseConfigBoolean(data_); }
    std::optional<int64_t> LongValue() const { return ParseConfigLong(data_); }
    std::optional<double> DoubleValue() const { return ParseConfigDouble(data_); }
    ValueSource Source() const { return source_; }

private:
    std::string data_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace engine::services

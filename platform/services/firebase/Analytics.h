/*
 * Declares the typed parameter, the recorded event and the Analytics service that collects them.
 * The LogEvent overloads and LogScreenView each build an event and hand it to the private Record,
 * so a change to filtering or storage belongs there. Events() and the lookups then read back what
 * Record kept.
 */
#pragma once
// Analytics events with typed parameters. Each event collected is appended as one JSON line
// to <data>/analytics.jsonl and kept in memory for tests; nothing is collected while
// collection is switched off. Scripted under "analytics": {"enableCollection": {...}} —
// a failure makes SetAnalyticsCollectionEnabled throw, as the real call can.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::services {

// Pairs a name with one of three value types. The constructor chosen fixes the type in the JSON
// output: 3 is written as an integer, 3.0 as 3.0.
class AnalyticsParameter {
public:
    using Value = std::variant<int64_t, double, std::string>;

    // Without an int overload, a plain int would convert equally well to int64_t and double, and
    // the call would be ambiguous.
    AnalyticsParameter(std::string name, int value) : name_(std::move(name)), value_(int64_t{value}) {}
    AnalyticsParameter(std::string name, int64_t value) : name_(std::move(name)), value_(value) {}
    AnalyticsParameter(std::string name, double value) : name_(std::move(name)), value_(value) {}
    AnalyticsParameter(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}
    // value must not be null, since std::string is built from it directly.
    AnalyticsParameter(std::string name, const char* value) : name_(std::move(name)), value_(std::string(value)) {}

    const std::string& Name() const { return name_; }
    const Value& GetValue() const { return value_; }

private:
    std::string name_;
    Value value_;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    const AnalyticsParameter* Find(std::string_view parameter) const;
};

class Analytics {
public:
    // The service's standard names.
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* ParameterScreenClass = "screen_class";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterLevelName = "level_name";

    static Analytics& Instance();

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const { return enabled_; }

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameter, int64_t value);
    // Widens explicitly so the call resolves to the int64_t overload; an int would otherwise be
    // ambiguous between int64_t and double.
    void LogEvent(std::string_view name, std::string_view parameter, int value) {
        LogEvent(name, parameter, int64_t{value});
    }
    void LogEvent(std::string_view name, std::string_view parameter, double value);
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, std::string_view parameter, const char* value) {
        LogEvent(name, parameter, std::string_view(value));
    }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters);
    void LogScreenView(std::string_view screenName, std::string_view screenClass);
    void SetUserProperty(std::string_view name, std::string_view value);

    // Tests and the harness.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
    // Null when no such event was recorded. Copy the event if it must outlive further logging.
    const AnalyticsEvent* Last(std::string_view name) const;
    std::optional<std::string> UserProperty(std::string_view name) const;
    // Empties only the in-memory list; the JSON lines already written and the user properties
    // stay.
    void ClearEvents() { events_.clear(); }

private:
    void Record(AnalyticsEvent event);

    // Starts on, so events are collected even if SetAnalyticsCollectionEnabled is never called.
    bool enabled_ = true;
    std::vector<AnalyticsEvent> events_;
    // Kept as a list in first-set order; SetUserProperty keeps the names unique.
    std::vector<std::pair<std::string, std::string>> userProperties_;
};

}  // namespace engine::services

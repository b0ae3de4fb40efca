/*
 * Turns each logging call into an AnalyticsEvent and passes it to Record, the one place that
 * checks the collection switch, writes the JSON line and keeps the event in memory. The lookups
 * scan that same in-memory list, so they see only what was recorded while collection was on. User
 * properties live in a separate list that the switch does not affect.
 */
#include "platform/services/firebase/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Task.h"

namespace engine::services {

// Returns the first parameter with that name, or null. The pointer refers into parameters, so it
// lasts only while that vector is unchanged.
const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameter) const {
    for (const auto& p : parameters) {
        if (p.Name() == parameter) return &p;
    }
    return nullptr;
}

Analytics& Analytics::Instance() { return Services::Get().Ensure<Analytics>(); }

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    const CallScript call = Services::Get().Script().Next("analytics", "enableCollection");
    // The throw comes before enabled_ is assigned, so a failed call leaves the previous setting in
    // force.
    if (call.outcome == Outcome::Fail) {
        Log::Warningf("[Analytics] collection switch failed (code {})", call.code);
        throw ServiceException({ServiceDomain::Firebase, call.code,
                                call.Field<std::string>("message", "analytics is not available")});
    }
    enabled_ = enabled;
    Log::Infof("[Analytics] collection {}", enabled ? "enabled" : "disabled");
}

void Analytics::LogEvent(std::string_view name) { Record({std::string(name), {}}); }

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    Record({std::string(name), {AnalyticsParameter(std::string(parameter), value)}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
    Record({std::string(name), {AnalyticsParameter(std::string(parameter), value)}});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Record({std::string(name), {AnalyticsParameter(std::string(parameter), std::string(value))}});
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    Record({std::string(name), std::move(parameters)});
}

void Analytics::LogScreenView(std::string_view screenName, std::string_view screenClass) {
    Record({EventScreenView,
            {AnalyticsParameter(ParameterScreenName, std::string(screenName)),
             AnalyticsParameter(ParameterScreenClass, std::string(screenClass))}});
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    // Overwriting in place keeps names unique and preserves the order in which they were first
    // set.
    for (auto& [k, v] : userProperties_) {
        if (k == name) {
            v = value;
            return;
        }
    }
    userProperties_.emplace_back(name, value);
}

std::optional<std::string> Analytics::UserProperty(std::string_view name) const {
    for (const auto& [k, v] : userProperties_) {
        if (k == name) return v;
    }
    return std::nullopt;
}

std::vector<AnalyticsEvent> Analytics::EventsNamed(std::string_view name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_) {
        if (e.name == name) out.push_back(e);
    }
    return out;
}

// Searches from the newest event backwards. The result points into events_, so recording another
// event or clearing the list can invalidate it.
const AnalyticsEvent* Analytics::Last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

void Analytics::Record(AnalyticsEvent event) {
    if (!enabled_) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        // The visitor keeps each value's JSON type. A repeated name overwrites the earlier value
        // here, while the stored event keeps both entries.
        std::visit([&](const auto& v) { params[p.Name()] = v; }, p.GetValue());
    }
    nlohmann::ordered_json line;
    line["time"] = Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss.fffZ");
    line["event"] = event.name;
    line["params"] = params;
    // Indent -1 keeps the event on one line, which the file format relies on. The replace handler
    // substitutes invalid UTF-8, where the default one would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Infof("[Analytics] {} {}", event.name, params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Files::AppendText(DataFolder::File("analytics.jsonl"), text + "\n");
    // Moved last, because the lines above still read event.name.
    events_.push_back(std::move(event));
}

}  // namespace engine::services

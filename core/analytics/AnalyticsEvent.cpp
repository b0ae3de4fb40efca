/*
 * Turns analytics enum values into text by expanding the lists of AnalyticsEvent.h into one switch
 * case per member, so a new list entry needs no edit here.
 */
#include "core/analytics/AnalyticsEvent.h"

#define TORVANE_ENUM_CASE(Enum, name, value) \
    case Enum::name:                         \
        return #name;
#define TORVANE_EVENT_CASE(name, value) TORVANE_ENUM_CASE(AnalyticsEvent, name, value)
#define TORVANE_PARAMETER_CASE(name, value) TORVANE_ENUM_CASE(AnalyticParameter, name, value)

std::string AnalyticsEventName(AnalyticsEvent e) {
    switch (e) { TORVANE_ANALYTICS_EVENTS(TORVANE_EVENT_CASE) }
    return std::to_string(static_cast<int>(e));
}

std::string AnalyticParameterName(AnalyticParameter p) {
    switch (p) { TORVANE_ANALYTIC_PARAMETERS(TORVANE_PARAMETER_CASE) }
    return std::to_string(static_cast<int>(p));
}

// Written by hand: a new FeAdType member needs its own case, or its number ends up in the ad event
// names.
std::string FeAdTypeName(FeAdType t) {
    switch (t) {
        case FeAdType::Banner: return "Banner";
        case FeAdType::Interstitial: return "Interstitial";
        case FeAdType::Rewarded: return "Rewarded";
    }
    return std::to_string(static_cast<int>(t));
}

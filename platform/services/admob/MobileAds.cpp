/*
 * Drives start-up, ad loads, paid values and rewards from the script entries of one service. The
 * ad kinds load through ScheduleLoad: it records the request, turns away an empty unit id or an
 * offline device, then draws the scripted outcome and hands delivery_ an answer that carries the
 * ResponseInfo built by ResponseFor. PaidValueFor and RewardFor are plain script reads that keep
 * no state. Loading does not look at initialized_, so a load requested before Initialize is
 * answered as well.
 */
#include "platform/services/admob/MobileAds.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

using nlohmann::json;
constexpr const char* kService = "admob";

// An entry that is not an object becomes an empty record, so the adapter list keeps its length and
// order.
AdapterResponseInfo AdapterFrom(const json& j) {
    AdapterResponseInfo a;
    if (!j.is_object()) return a;
    a.adapterClassName = JsonText(j, "adapterClassName", "");
    a.adSourceId = JsonText(j, "adSourceId", "");
    a.adSourceName = JsonText(j, "adSourceName", "");
    a.adSourceInstanceName = JsonText(j, "adSourceInstanceName", "");
    a.latencyMillis = JsonValue(j, "latencyMillis", int64_t{0});
    // Only an object counts as an error: null or a plain string leaves adError unset. An empty
    // object still counts and is filled in with code 3 and "No fill."
    if (auto e = j.find("error"); e != j.end() && e->is_object()) {
        a.adError = AdError{JsonValue(*e, "code", 3), JsonText(*e, "message", "No fill."), "stand-in.ads"};
    }
    return a;
}

// Any mediation text other than "waterfall" gets the single-adapter list. The waterfall puts the
// failing adapter first and the successful one last, which suits the search from the end in
// ResponseFor.
json DefaultAdapters(const std::string& mediation) {
    if (mediation == "waterfall") {
        return json::array({
            {{"adapterClassName", "SorrelMediationAdapter"}, {"adSourceName", "Sorrel Waterfall"},
             {"adSourceId", "2001"}, {"latencyMillis", 140}, {"error", {{"code", 3}, {"message", "No fill."}}}},
            {{"adapterClassName", "StandInAdsAdapter"}, {"adSourceName", "Stand-in Network Waterfall"},
             {"adSourceId", "1002"}, {"latencyMillis", 90}},
        });
    }
    return json::array({{{"adapterClassName", "StandInAdsAdapter"}, {"adSourceName", "Stand-in Network"},
                         {"adSourceId", "1001"}, {"latencyMillis", 60}}});
}

// Micros are millionths of a currency unit, so 9000 is 0.009 and 300 is 0.0003. The return after
// the switch covers a value outside the enum.
int64_t DefaultMicros(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return 300;
        case AdFormat::Interstitial: return 9000;
        case AdFormat::Rewarded: return 16000;
        case AdFormat::AppOpen: return 5000;
    }
    return 0;
}

}  // namespace

// A new format needs its own case here, or it is logged as Banner.
const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
    }
    return "Banner";
}

std::string ResponseInfo::ToString() const {
    std::string adapters;
    for (const auto& a : adapterResponses) {
        // The separator depends on the text built so far: none for the first entry, a comma after
        // that. Doubled braces print as single ones, so the first default waterfall entry reads
        // {adapter: SorrelMediationAdapter, source: Sorrel Waterfall, error: No fill.}.
        adapters += fmt::format("{}{{adapter: {}, source: {}{}}}", adapters.empty() ? "" : ", ", a.adapterClassName,
                                a.adSourceName, a.adError ? ", error: " + a.adError->message : "");
    }
    return fmt::format("{{responseId: {}, mediationAdapter: {}, adapters: [{}]}}", responseId,
                       mediationAdapterClassName, adapters);
}

MobileAds& MobileAds::Instance() { return Services::Get().Ensure<MobileAds>(); }

void MobileAds::Initialize(std::function<void(const std::optional<InitializationStatus>&)> done) {
    Log::Info("[AdMob] initialize requested");
    // Only a pending start-up blocks a new one, and the blocked call returns without running its
    // done. Once the answer has arrived, Initialize can run again.
    if (initializing_) {
        Log::Info("[AdMob] already starting");
        return;
    }
    auto& script = Services::Get().Script();
    const CallScript call = script.Next(kService, "initialize");
    initializing_ = true;
    delivery_.Answer(call, 0.3, [this, call, done] {
        // Cleared before done runs, so a handler told of a failure can call Initialize again from
        // inside the callback. An earlier success is not undone by a later failure, because
        // initialized_ is not reset.
        initializing_ = false;
        if (!call.Succeeds()) {
            Log::Warningf("[AdMob] start-up failed (code {})", call.code);
            done(std::nullopt);
            return;
        }
        InitializationStatus status;
        const json adapters = call.Field<json>("adapters", json::array({{{"name", "StandInAdsAdapter"}, {"state", "Ready"}},
                                                                         {{"name", "SorrelMediationAdapter"}, {"state", "Ready"}}}));
        for (const auto& a : adapters) {
            if (!a.is_object()) continue;
            // Only the exact text "Ready" gives AdapterState::Ready. A missing state counts as
            // ready, while "ready" in lower case does not.
            status.adapters.push_back({JsonText(a, "name", "adapter"),
                                       JsonText(a, "state", "Ready") == "Ready" ? AdapterState::Ready : AdapterState::NotReady,
                                       JsonText(a, "description", ""), JsonValue(a, "latencyMillis", 0)});
        }
        // Set before done runs, so the handler already sees IsInitialized() as true. done is
        // called unchecked and must hold a function.
        initialized_ = true;
        Log::Infof("[AdMob] started with {} adapters", status.adapters.size());
        done(status);
    });
}

void MobileAds::SetMediationMetaData(const std::string& network, const std::string& key, bool value) {
    // Network and key are joined with a slash into one map key, which MediationMetaData must build
    // the same way. Setting a pair again replaces its value.
    metadata_[network + "/" + key] = value;
    Log::Infof("[AdMob] mediation metadata {} {} = {}", network, key, value);
}

std::optional<bool> MobileAds::MediationMetaData(const std::string& network, const std::string& key) const {
    // nullopt means the pair was not set, which callers can tell apart from a stored false.
    if (auto it = metadata_.find(network + "/" + key); it != metadata_.end()) return it->second;
    return std::nullopt;
}

ResponseInfo MobileAds::ResponseFor(const std::string& adUnitId) {
    auto& script = Services::Get().Script();
    const std::string mediation = script.ValueForAs<std::string>(kService, adUnitId, "mediation", "bidding");
    // The mediation mode only selects the fallback; an adapters list scripted for the unit is used
    // in its place, not merged with it.
    const json adapters = script.ValueFor(kService, adUnitId, "adapters", DefaultAdapters(mediation));
    ResponseInfo info;
    if (adapters.is_array()) {
        for (const auto& a : adapters) info.adapterResponses.push_back(AdapterFrom(a));
    }
    // The loading adapter is the last one that did not report an error.
    for (auto it = info.adapterResponses.rbegin(); it != info.adapterResponses.rend(); ++it) {
        // With the default waterfall the search starts at the second entry, which has no error,
        // and stops there. If each adapter reported an error, the loaded adapter fields keep their
        // defaults.
        if (!it->adError) {
            info.loadedAdapterResponseInfo = *it;
            info.mediationAdapterClassName = it->adapterClassName;
            break;
        }
    }
    return info;
}

void MobileAds::ScheduleLoad(AdFormat format, const std::string& adUnitId, LoadAnswer answer) {
    // Recorded ahead of the checks, so Requests() also lists loads that are turned away below.
    requests_.push_back({"AdMob", format, adUnitId});
    Log::Infof("[AdMob] {} load requested for {}", AdFormatName(format), adUnitId);
    // The inner function copies answer, code and message, since it runs after ScheduleLoad has
    // returned.
    auto fail = [this, answer](AdErrorCode code, std::string message, double delay) {
        delivery_.After(delay, [answer, code, message] {
            LoadAdError e;
            e.code = static_cast<int>(code);
            e.message = message;
            answer(e, {});
        });
    };
    // The id is checked before the network, so an empty id on an offline device reports
    // InvalidRequest, not Network.
    if (adUnitId.empty()) return fail(AdErrorCode::InvalidRequest, "The ad unit id is empty.", 0);
    if (!Reachability::IsReachable()) return fail(AdErrorCode::Network, "The network is not reachable.", kUsualLoadDelay);
    auto& script = Services::Get().Script();
    const CallScript call = script.NextFor(kService, adUnitId, "load");
    const bool fill = script.ValueForAs<bool>(kService, adUnitId, "fill", true);
    // The number is taken at request time, so ids follow the order of requests even if answers
    // arrive in another order. Loads rejected above use up no number.
    const std::string responseId = fmt::format("stand-in-{}", ++responseCounter_);
    delivery_.Answer(call, kUsualLoadDelay, [call, fill, adUnitId, responseId, answer] {
        ResponseInfo response = ResponseFor(adUnitId);
        response.responseId = responseId;
        if (!call.Succeeds() || !fill) {
            LoadAdError e;
            // A missing fill outranks a failed call: with fill false the code is NoFill even when
            // the script also fails the load. The script's own code and message are used only when
            // fill is true.
            e.code = fill ? call.code : static_cast<int>(AdErrorCode::NoFill);
            e.message = fill ? call.Field<std::string>("message", "The ad request failed.") : "No fill.";
            // On failure the response travels inside the error, and the second argument of answer
            // stays empty.
            e.responseInfo = response;
            answer(e, {});
            return;
        }
        answer(std::nullopt, response);
    });
}

std::optional<AdValue> MobileAds::PaidValueFor(AdFormat format, const std::string& adUnitId) {
    const json paid = Services::Get().Script().ValueFor(kService, adUnitId, "paid", json::object());
    // nullopt stands for no paid value at all. A unit without a paid entry falls back to an empty
    // object and so still gets the defaults.
    if (!paid.is_object() || JsonText(paid, "outcome", "succeed") == "never") return std::nullopt;
    AdValue v;
    v.valueMicros = JsonValue(paid, "valueMicros", DefaultMicros(format));
    v.currencyCode = JsonText(paid, "currency", "USD");
    // The clamp keeps the cast within 0 to 3: a scripted 7 becomes 3 and -2 becomes 0.
    v.precision = static_cast<AdPrecision>(std::clamp(JsonValue(paid, "precision", 1), 0, 3));
    return v;
}

Reward MobileAds::RewardFor(const std::string& adUnitId) {
    const json r = Services::Get().Script().ValueFor(kService, adUnitId, "reward", json::object());
    Reward reward;
    if (r.is_object()) {
        // Passing the current field as the fallback keeps Reward's own default for whichever of
        // the two is missing.
        reward.type = JsonValue(r, "type", reward.type);
        reward.amount = JsonValue(r, "amount", reward.amount);
    }
    return reward;
}

}  // namespace engine::services

/*
 * Stands in for install attribution by keeping state and logging. InitSdk must come first: it
 * stores the listener that StartSdk consults, and a start before it is dropped with a warning. A
 * successful start draws one scripted conversion outcome and hands it to the delivery queue, which
 * later calls one of the two conversion callbacks.
 */
#include "platform/services/attribution/Attribution.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {

Attribution& Attribution::Instance() { return Services::Get().Ensure<Attribution>(); }

void Attribution::SetIsDebug(bool debug) { Log::Infof("[Attribution] debug logging {}", debug ? "on" : "off"); }

void Attribution::SetCurrencyCode(const std::string& currency) { Log::Infof("[Attribution] currency {}", currency); }

void Attribution::InitSdk(const std::string& devKey, const std::string& appId, ConversionListener listener) {
    initialized_ = true;
    listener_ = std::move(listener);
    Log::Infof("[Attribution] initialised (developer key {}, app id {}, conversion listener {})",
               devKey.empty() ? "missing" : "set", appId.empty() ? "none" : "set",
               listener_.onConversionDataSuccess ? "on" : "off");
}

void Attribution::StartSdk() {
    if (!initialized_) {
        Log::Warning("[Attribution] start before initialisation ignored");
        return;
    }
    started_ = true;
    Log::Info("[Attribution] started");
    // Returning here leaves the script step unconsumed when neither conversion callback is set.
    if (!listener_.onConversionDataSuccess && !listener_.onConversionDataFail) return;
    const CallScript call = Services::Get().Script().Next("attribution", "conversion");
    // The callback reads listener_ when it runs, so a listener replaced in the meantime gets the
    // answer.
    delivery_.Answer(call, 1.0, [this, call] {
        if (call.Succeeds()) {
            if (listener_.onConversionDataSuccess) {
                listener_.onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
            }
        } else if (listener_.onConversionDataFail) {
            listener_.onConversionDataFail(call.Field<std::string>("message", "conversion data unavailable"));
        }
    });
}

void Attribution::SendEvent(const std::string& name, std::map<std::string, std::string> values) {
    // The count must be logged before values is moved into the record.
    Log::Infof("[Attribution] event {} ({} values)", name, values.size());
    events_.push_back({name, std::move(values)});
}

}  // namespace engine::services

/*
 * Configures and starts the attribution SDK, and logs what its listener reports. Awake fills the
 * key and debug flag from the service settings, and Start then passes them on, so Awake has to run
 * first. An instance that is removing itself does neither, which keeps it from starting the SDK
 * again.
 */
#include "services/attribution/AppsFlyerManager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/services/attribution/Attribution.h"
#include "services/ServiceSettings.h"

using engine::services::Attribution;

namespace {
constexpr size_t kMaxConversionBytes = 16 * 1024;
void SdkLog(const char* tag, const std::string& text) {
    // Cuts the text to 256 bytes, so a large answer cannot flood the log.
    engine::Log::Info(std::string("[AppsFlyer] ") + tag + ": " + text.substr(0, 256));
}
}  // namespace

void AppsFlyerManager::Awake() {
    Singleton<AppsFlyerManager>::Awake();
    if (removingSelf()) return;
    const ServiceSettings& settings = ServiceSettings::Get();
    // A key already set on the component wins over the settings, while debug is on when either
    // side asks for it.
    if (appsFlyerDevKey.empty()) appsFlyerDevKey = settings.appsFlyerDevKey;
    enableDebug = enableDebug || settings.attributionDebug;
}

void AppsFlyerManager::Start() {
    if (removingSelf()) return;
    Attribution& sdk = Attribution::Instance();
    sdk.SetIsDebug(enableDebug);
    sdk.SetCurrencyCode("USD");
    engine::services::ConversionListener listener;
    // Without getConversionData the listener goes to the SDK with none of its callbacks set here.
    if (getConversionData) {
        // The callbacks may run long after Start has returned, so each carries a Ref and tests it
        // before touching the manager.
        engine::Ref<AppsFlyerManager> self(this);
        listener.onConversionDataSuccess = [self](const std::string& t) { if (self) self->onConversionDataSuccess(t); };
        listener.onConversionDataFail = [self](const std::string& t) { if (self) self->onConversionDataFail(t); };
        listener.onAppOpenAttribution = [self](const std::string& t) { if (self) self->onAppOpenAttribution(t); };
        listener.onAppOpenAttributionFailure = [self](const std::string& t) { if (self) self->onAppOpenAttributionFailure(t); };
    }
    if (appsFlyerDevKey.empty()) engine::Log::Warning("[AppsFlyer] No developer key is set; attribution starts without one.");
    // Debug flag, currency, key and listener are all handed over before StartSdk.
    sdk.InitSdk(appsFlyerDevKey, "", std::move(listener));
    sdk.StartSdk();
}

std::map<std::string, std::string> AppsFlyerManager::ConvertToDictionary(const std::string& text) {
    std::map<std::string, std::string> out;
    // An oversized text is not parsed at all and gives an empty map without a warning.
    if (text.size() > kMaxConversionBytes) return out;
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object()) return out;
        // Strings are stored without quotes and other values as their JSON text:
        // {"a":"x","n":3,"o":{"k":1}} gives a = x, n = 3 and o = {"k":1}.
        for (const auto& [key, value] : root.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    } catch (const std::exception&) {
        engine::Log::Warning("[AppsFlyer] The conversion data do not parse.");
    }
    return out;
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    SdkLog("didReceiveConversionData", conversionData);
    ConvertToDictionary(conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) { SdkLog("didReceiveConversionDataWithError", error); }

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    SdkLog("onAppOpenAttribution", attributionData);
    ConvertToDictionary(attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) { SdkLog("onAppOpenAttributionFailure", error); }

void AppsFlyerManager::LogLevelStart(int level) {
    // The level travels as text, so 12 is sent as "12".
    Attribution::Instance().SendEvent("af_level_start", {{"af_level", std::to_string(level)}});
}

#pragma once
// Starts the install-attribution SDK once per process; what its conversion listener hears is
// only logged. The developer key comes from the service settings, never from code, and the
// SDK's debug logging is off unless the settings turn it on.
#include <map>
#include <string>

#include "core/Singleton.h"

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
public:
    std::string appsFlyerDevKey;  // filled from the service settings when empty
    std::string iosAppId;         // not used on Android
    bool enableDebug = false;
    int attTimeoutSeconds = 60;   // not used on Android
    bool getConversionData = false;

    void Awake() override;
    void Start() override;

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void LogLevelStart(int level);

    // The flat object of a conversion text as string pairs; empty when it does not parse.
    static std::map<std::string, std::string> ConvertToDictionary(const std::string& text);
};

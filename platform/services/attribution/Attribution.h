#pragma once
// Install attribution: start-up and events are only logged (the developer key never is).
// With a conversion listener, an organic install is reported on a later frame; script
// "attribution": {"conversion": {...}} makes it fail, come late or never come.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Delivery.h"

namespace engine::services {

struct ConversionListener {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

class Attribution {
public:
    static Attribution& Instance();

    void SetIsDebug(bool debug);
    void SetCurrencyCode(const std::string& currency);
    // listener may be empty (no conversion data asked for).
    void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener listener = {});
    void StartSdk();
    void SendEvent(const std::string& name, std::map<std::string, std::string> values);

    bool IsStarted() const { return started_; }
    const std::vector<AttributionEvent>& Events() const { return events_; }

private:
    Delivery delivery_;
    ConversionListener listener_;
    bool initialized_ = false;
    bool started_ = false;
    std::vector<AttributionEvent> events_;
};

}  // namespace engine::services

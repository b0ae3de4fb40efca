#include "platform/services/admob/Consent.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

constexpr double kUsualUpdateDelay = 0.2;
constexpr double kUsualFormDelay = 0.5;

std::filesystem::path StoreFile() { return DataFolder::File("consent.json"); }

std::optional<ConsentStatus> StatusFromName(const std::string& name) {
    for (auto s : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::NotRequired, ConsentStatus::Obtained}) {
        if (name == ConsentStatusName(s)) return s;
    }
    return std::nullopt;
}

FormError NetworkError() { return {static_cast<int>(ConsentErrorCode::Network), "The network is not reachable."}; }

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

ConsentInformation& ConsentInformation::Instance() { return Services::Get().Ensure<ConsentInformation>(); }

void ConsentInformation::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    std::string text;
    if (!Files::ReadAllText(StoreFile(), text)) return;
    const auto stored = JsonInput::Parse(text, "The stored consent");
    if (!stored.is_object()) return;
    if (auto s = StatusFromName(JsonText(stored, "status", ""))) status_ = *s;
}

void ConsentInformation::Store(ConsentStatus status) {
    status_ = status;
    nlohmann::json stored;
    stored["status"] = ConsentStatusName(status);
    Files::WriteAllTextAtomic(StoreFile(), stored.dump());
}

ConsentStatus ConsentInformation::Status() {
    EnsureLoaded();
    return status_;
}

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus s = Status();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

bool ConsentInformation::IsConsentFormAvailable() { return updated_ && Status() == ConsentStatus::Required; }

void ConsentInformation::Reset() {
    EnsureLoaded();
    std::error_code ec;
    std::filesystem::remove(StoreFile(), ec);
    status_ = ConsentStatus::Unknown;
    updated_ = false;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCallback done) {
    EnsureLoaded();
    Log::Infof("[Consent] update requested (under age of consent: {})", parameters.tagForUnderAgeOfConsent);
    if (!Reachability::IsReachable()) {
        delivery_.After(kUsualUpdateDelay, [done] { done(NetworkError()); });
        return;
    }
    auto& script = Services::Get().Script();
    const CallScript call = script.Next("consent", "update");
    const std::string verdict = script.ValueAs<std::string>("consent", "status", "Required");
    delivery_.Answer(call, kUsualUpdateDelay, [this, call, verdict, done] {
        if (!call.Succeeds()) {
            Log::Warningf("[Consent] update failed (code {})", call.code);
            done(FormError{call.code, call.Field<std::string>("message", "Consent information update failed.")});
            return;
        }
        updated_ = true;
        const ConsentStatus reported = StatusFromName(verdict).value_or(ConsentStatus::Required);
        // Consent the player gave stays given; otherwise the server's verdict stands.
        if (!(status_ == ConsentStatus::Obtained && reported == ConsentStatus::Required)) Store(reported);
        Log::Infof("[Consent] status {}", ConsentStatusName(status_));
        done(std::nullopt);
    });
}

void ConsentInformation::LoadAndShowFormIfRequired(ConsentCallback done) {
    EnsureLoaded();
    if (status_ != ConsentStatus::Required) {
        delivery_.NextFrame([done] { done(std::nullopt); });
        return;
    }
    if (!Reachability::IsReachable()) {
        delivery_.After(kUsualFormDelay, [done] { done(NetworkError()); });
        return;
    }
    Log::Info("[Consent] showing the consent form");
    const CallScript call = Services::Get().Script().Next("consent", "form");
    delivery_.Answer(call, kUsualFormDelay, [this, call, done] {
        if (!call.Succeeds()) {
            Log::Warningf("[Consent] consent form failed (code {})", call.code);
            done(FormError{call.code, call.Field<std::string>("message", "The consent form could not be shown.")});
            return;
        }
        if (call.Field<std::string>("result", "obtained") == "obtained") {
            Store(ConsentStatus::Obtained);
            Log::Info("[Consent] consent obtained");
        } else {
            Log::Info("[Consent] consent form dismissed");
        }
        done(std::nullopt);
    });
}

}  // namespace engine::services

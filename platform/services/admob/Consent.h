#pragma once
// Consent gathering, shaped like the user-messaging SDK: update the consent information,
// then load and show the form when consent is required. The status a successful update
// reports comes from the script; the status the player gave persists in <data>/consent.json,
// so consent obtained once is already there at the next launch.
//
// Script "consent": {"status": "Required"|"NotRequired"|"Obtained"|"Unknown" (what an update
// reports for a player who has not consented; default "Required"), "update": {...},
// "form": {..., "result": "obtained"|"dismissed" (default "obtained")}}. Offline, updates
// and forms fail with a network error and the stored status stays.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/Delivery.h"

namespace engine::services {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

const char* ConsentStatusName(ConsentStatus status);

enum class ConsentErrorCode { Internal = 1, Network = 2, InvalidOperation = 3 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

using ConsentCallback = std::function<void(const std::optional<FormError>& error)>;

class ConsentInformation {
public:
    static ConsentInformation& Instance();

    void Update(const ConsentRequestParameters& parameters, ConsentCallback done);
    ConsentStatus Status();
    bool CanRequestAds();
    bool IsConsentFormAvailable();
    // Forgets the stored consent (tests, a privacy-settings reset).
    void Reset();

    // The form's half; reached through ConsentForm.
    void LoadAndShowFormIfRequired(ConsentCallback done);

private:
    void EnsureLoaded();
    void Store(ConsentStatus status);

    Delivery delivery_;
    bool loaded_ = false;
    bool updated_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
};

class ConsentForm {
public:
    static void LoadAndShowConsentFormIfRequired(ConsentCallback done) {
        ConsentInformation::Instance().LoadAndShowFormIfRequired(std::move(done));
    }
};

}  // namespace engine::services

#pragma once
// Consent gathering, shaped like the user-messaging SDK: update the consent information,
// then load and show the form when consent is required. The status a successful update
// reports comes from the script; the status the player gave persists in <data>/consent.json,
// so consent obtained once is already there at the next launch.
//
// The form is a screen the ad overlay draws (title, short text, Consent / Do not consent);
// either answer completes it (status Obtained, the answer kept as the player's consent), the
// back key dismisses it unanswered. The player's answer persists with the status.
//
// Script "consent": {"status": "Required"|"NotRequired"|"Obtained"|"Unknown" (what an update
// reports for a player who has not consented; default "Required"), "update": {...},
// "form": {..., "result": "obtained"|"declined"|"dismissed" (answers the form by itself as
// soon as it shows; absent: the form waits for the player)}}. Offline, updates and forms
// fail with a network error and the stored status stays.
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
    // The player's answer to the form: true = consent, false = do not consent; none before an answer.
    std::optional<bool> ConsentGiven();

    // The form on screen, for the overlay that draws it.
    bool IsFormShowing() const { return static_cast<bool>(formDone_); }
    void AnswerForm(bool consent);
    void DismissForm();
    // Forgets the stored consent (tests, a privacy-settings reset).
    void Reset();

    // The form's half; reached through ConsentForm.
    void LoadAndShowFormIfRequired(ConsentCallback done);

private:
    void EnsureLoaded();
    void Store(ConsentStatus status);
    void FinishForm();

    Delivery delivery_;
    bool loaded_ = false;
    bool updated_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> consent_;
    ConsentCallback formDone_;
};

class ConsentForm {
public:
    static void LoadAndShowConsentFormIfRequired(ConsentCallback done) {
        ConsentInformation::Instance().LoadAndShowFormIfRequired(std::move(done));
    }
};

}  // namespace engine::services

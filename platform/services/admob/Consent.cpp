/*
 * Keeps the player's consent status, persists it and answers update and form requests. Update
 * takes a verdict from the script and stores it; LoadAndShowFormIfRequired then acts only on a
 * Required status. While a form is on screen its callback waits in formDone_, until AnswerForm or
 * DismissForm hands it to FinishForm.
 */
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

// Matches against ConsentStatusName, so reading and writing share one spelling. The match is
// case-sensitive, and an empty or unknown name gives nullopt.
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
    // Set before reading, so a missing or malformed file is tried once and leaves the status
    // Unknown with no answer.
    loaded_ = true;
    std::string text;
    if (!Files::ReadAllText(StoreFile(), text)) return;
    const auto stored = JsonInput::Parse(text, "The stored consent");
    if (!stored.is_object()) return;
    // The two fields load independently: an unknown status name does not stop a valid boolean
    // consent from being taken.
    if (auto s = StatusFromName(JsonText(stored, "status", ""))) status_ = *s;
    if (auto c = stored.find("consent"); c != stored.end() && c->is_boolean()) consent_ = c->get<bool>();
}

void ConsentInformation::Store(ConsentStatus status) {
    status_ = status;
    nlohmann::json stored;
    stored["status"] = ConsentStatusName(status);
    if (consent_) stored["consent"] = *consent_;
    Files::WriteAllTextAtomic(StoreFile(), stored.dump());
}

ConsentStatus ConsentInformation::Status() {
    EnsureLoaded();
    return status_;
}

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus s = Status();
    // Obtained means the player answered, not that they agreed: a refusal also stores it.
    // ConsentGiven tells the two apart.
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

std::optional<bool> ConsentInformation::ConsentGiven() {
    EnsureLoaded();
    return consent_;
}

// updated_ is not persisted, so a stored Required is not enough: an update must have succeeded
// since this object was created or last reset.
bool ConsentInformation::IsConsentFormAvailable() { return updated_ && Status() == ConsentStatus::Required; }

void ConsentInformation::Reset() {
    EnsureLoaded();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing.
    std::filesystem::remove(StoreFile(), ec);
    status_ = ConsentStatus::Unknown;
    consent_.reset();
    updated_ = false;
    formDone_ = nullptr;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, ConsentCallback done) {
    EnsureLoaded();
    Log::Infof("[Consent] update requested (under age of consent: {})", parameters.tagForUnderAgeOfConsent);
    // Checked before the script is asked, so an offline call does not consume an entry from a
    // scripted list.
    if (!Reachability::IsReachable()) {
        delivery_.After(kUsualUpdateDelay, [done] { done(NetworkError()); });
        return;
    }
    auto& script = Services::Get().Script();
    const CallScript call = script.Next("consent", "update");
    const std::string verdict = script.ValueAs<std::string>("consent", "status", "Required");
    delivery_.Answer(call, kUsualUpdateDelay, [this, call, verdict, done] {
        // A failed update leaves both the status and updated_ as they were.
        if (!call.Succeeds()) {
            Log::Warningf("[Consent] update failed (code {})", call.code);
            done(FormError{call.code, call.Field<std::string>("message", "Consent information update failed.")});
            return;
        }
        updated_ = true;
        // An unrecognised verdict counts as Required. With Obtained already held, "Required"
        // changes nothing, but "NotRequired" or "Unknown" replaces it.
        const ConsentStatus reported = StatusFromName(verdict).value_or(ConsentStatus::Required);
        // Consent the player gave stays given; otherwise the server's verdict stands.
        if (!(status_ == ConsentStatus::Obtained && reported == ConsentStatus::Required)) Store(reported);
        Log::Infof("[Consent] status {}", ConsentStatusName(status_));
        done(std::nullopt);
    });
}

void ConsentInformation::LoadAndShowFormIfRequired(ConsentCallback done) {
    EnsureLoaded();
    // Unknown also ends here, with no error and no form, so an update has to report Required
    // first.
    if (status_ != ConsentStatus::Required) {
        delivery_.NextFrame([done] { done(std::nullopt); });
        return;
    }
    if (!Reachability::IsReachable()) {
        delivery_.After(kUsualFormDelay, [done] { done(NetworkError()); });
        return;
    }
    if (formDone_) {
        // One form at a time: a second request is answered when the shown form is.
        Log::Info("[Consent] the consent form is already showing");
        // The waiting callback is wrapped rather than replaced, so one answer completes both
        // requests, the earlier one first.
        ConsentCallback first = std::move(formDone_);
        formDone_ = [first, done](const std::optional<FormError>& e) {
            first(e);
            done(e);
        };
        return;
    }
    const CallScript call = Services::Get().Script().Next("consent", "form");
    delivery_.Answer(call, kUsualFormDelay, [this, call, done] {
        if (!call.Succeeds()) {
            Log::Warningf("[Consent] consent form failed (code {})", call.code);
            done(FormError{call.code, call.Field<std::string>("message", "The consent form could not be shown.")});
            return;
        }
        Log::Info("[Consent] showing the consent form");
        // Must come before the scripted result is applied, since AnswerForm and DismissForm do
        // nothing while formDone_ is empty. Any other result leaves the form waiting for the
        // player.
        formDone_ = done;
        const std::string result = call.Field<std::string>("result", "");
        if (result == "obtained") AnswerForm(true);
        else if (result == "declined") AnswerForm(false);
        else if (result == "dismissed") DismissForm();
    });
}

void ConsentInformation::AnswerForm(bool consent) {
    if (!formDone_) return;
    // Set before Store, which writes consent_ to the file along with the status.
    consent_ = consent;
    Store(ConsentStatus::Obtained);
    Log::Info(consent ? "[Consent] consent given" : "[Consent] consent refused");
    FinishForm();
}

// Stores nothing, so the status stays Required and a later request can show the form again.
void ConsentInformation::DismissForm() {
    if (!formDone_) return;
    Log::Info("[Consent] consent form dismissed");
    FinishForm();
}

void ConsentInformation::FinishForm() {
    // Emptied at once, so the form counts as closed before the callback runs on the next frame,
    // and a second answer in between is ignored.
    ConsentCallback done = std::move(formDone_);
    formDone_ = nullptr;
    delivery_.NextFrame([done] { done(std::nullopt); });
}

}  // namespace engine::services

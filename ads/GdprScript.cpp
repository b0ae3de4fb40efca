/*
 * Queues completions and answers the whole queue together once the consent SDK's chain, an update
 * and then a form if needed, comes to its end. A non-empty queue is also the running flag, so a
 * new round can start only after Finish has emptied it.
 */
#include "ads/GdprScript.h"

#include "platform/engine/Log.h"
#include "platform/services/admob/Consent.h"

using engine::services::ConsentForm;
using engine::services::ConsentInformation;
using engine::services::FormError;

bool GdprScript::CanRequestAds() const { return ConsentInformation::Instance().CanRequestAds(); }

std::optional<bool> GdprScript::ConsentGiven() const { return ConsentInformation::Instance().ConsentGiven(); }

void GdprScript::GatherConsent(Completion onComplete) {
    // Read before the push, because the push itself makes IsGathering true and the update would
    // then never start.
    const bool running = IsGathering();
    waiting_.push_back(std::move(onComplete));
    if (running) return;
    engine::Log::Info("Gathering consent.");
    engine::services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    std::weak_ptr<char> alive = alive_;
    ConsentInformation::Instance().Update(parameters, [this, alive](const std::optional<FormError>& error) {
        if (!alive.lock()) return;
        if (error) {
            Finish(error->message);
            return;
        }
        if (CanRequestAds()) {
            Finish(std::nullopt);
            return;
        }
        ConsentForm::LoadAndShowConsentFormIfRequired([this, alive](const std::optional<FormError>& formError) {
            if (!alive.lock()) return;
            Finish(formError ? std::optional<std::string>(formError->message) : std::nullopt);
        });
    });
}

void GdprScript::Finish(const std::optional<std::string>& error) {
    // The queue is emptied before a completion runs, so one that calls GatherConsent again starts
    // a new round.
    std::vector<Completion> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) {
        if (done) done(error);
    }
}

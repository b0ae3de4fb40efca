/*
 * Runs the life of a single full-screen ad as a small state machine and stores the banner entries.
 * Begin fills showing_, Tick advances its clock, and Finish, reached from Close or from
 * auto-complete, empties it. Handlers are posted to the main thread rather than called directly,
 * so they may start the next ad without re-entering these methods.
 */
#include "platform/services/FullScreenAdPresenter.h"

#include <algorithm>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {
namespace {
void PostIf(const std::function<void()>& fn) {
    if (fn) MainThread().Post(fn);
}
}  // namespace

const char* FullScreenAdKindName(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Interstitial: return "Interstitial";
        case FullScreenAdKind::Rewarded: return "Rewarded";
        case FullScreenAdKind::AppOpen: return "App Open";
    }
    return "Interstitial";
}

FullScreenAdPresenter& FullScreenAdPresenter::Instance() { return Services::Get().Ensure<FullScreenAdPresenter>(); }

std::optional<uint64_t> FullScreenAdPresenter::Begin(FullScreenAdKind kind, std::string network,
                                                     std::string adUnitId, FullScreenAdHandlers handlers) {
    if (showing_) return std::nullopt;
    Showing s;
    s.ad.id = ++lastId_;
    s.ad.kind = kind;
    // The label has to be built before network is moved from on the next line.
    s.ad.label = std::string("Test Ad · ") + FullScreenAdKindName(kind) + " · " + network;
    s.ad.network = std::move(network);
    s.ad.adUnitId = std::move(adUnitId);
    s.ad.countdown = kind == FullScreenAdKind::Rewarded ? timing_.rewardedCountdown : 0.0;
    s.handlers = std::move(handlers);
    showing_ = std::move(s);
    // Reads showing_, so it must come after the assignment above.
    UpdateCloseAvailability();
    Log::Infof("[AdOverlay] showing {}", showing_->ad.label);
    PostIf(showing_->handlers.opened);
    return showing_->ad.id;
}

void FullScreenAdPresenter::UpdateCloseAvailability() {
    ShowingAd& ad = showing_->ad;
    // A rewarded ad may always be closed (the player gives up the reward); others after a moment.
    ad.closeAvailable = ad.kind == FullScreenAdKind::Rewarded || ad.elapsed >= timing_.interstitialClosableAfter;
}

void FullScreenAdPresenter::Tick(double unscaledDt) {
    if (!showing_ || unscaledDt < 0) return;
    ShowingAd& ad = showing_->ad;
    ad.elapsed += unscaledDt;
    UpdateCloseAvailability();
    if (ad.kind == FullScreenAdKind::Rewarded) {
        if (!ad.rewardEarned) {
            // Worked out from total elapsed time rather than reduced step by step: 3.2 seconds
            // into a 5 second countdown leaves 1.8.
            ad.countdown = std::max(0.0, timing_.rewardedCountdown - ad.elapsed);
            if (ad.countdown <= 0) {
                ad.rewardEarned = true;
                Log::Info("[AdOverlay] reward earned");
                PostIf(showing_->handlers.rewardEarned);
            }
            // Returning here means that even a very long frame grants the reward in one tick and
            // closes the ad in a later one.
            return;
        }
        // With the default timing this is reached 5.5 seconds after opening.
        if (autoComplete_ && ad.elapsed >= timing_.rewardedCountdown + timing_.rewardedCloseAfterReward) Finish();
        return;
    }
    if (autoComplete_ && ad.elapsed >= timing_.interstitialAutoClose) Finish();
}

bool FullScreenAdPresenter::Close() {
    if (!showing_ || !showing_->ad.closeAvailable) return false;
    if (showing_->ad.kind == FullScreenAdKind::Rewarded && !showing_->ad.rewardEarned) {
        Log::Info("[AdOverlay] rewarded ad closed before the reward");
    }
    Finish();
    return true;
}

void FullScreenAdPresenter::Click() {
    if (showing_) PostIf(showing_->handlers.clicked);
}

void FullScreenAdPresenter::Finish() {
    Log::Infof("[AdOverlay] closed {}", showing_->ad.label);
    // Taken out first because reset destroys the handlers, and showing_ is already empty when the
    // owner hears of the close.
    auto closed = std::move(showing_->handlers.closed);
    showing_.reset();
    PostIf(closed);
}

std::optional<BannerState> FullScreenAdPresenter::Banner() const {
    // The map is sorted by owner key, so with several visible banners the first key in that order
    // wins, not the latest one set.
    for (const auto& [owner, state] : banners_) {
        if (state.visible) return state;
    }
    return std::nullopt;
}

}  // namespace engine::services

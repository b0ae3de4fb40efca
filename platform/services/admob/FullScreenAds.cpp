/*
 * Loads and shows interstitial, rewarded and app-open ads through one shared path. The three Load
 * functions go through LoadAd, which hands the caller either an ad or an error. ShowWith checks
 * that the ad is still usable and asks the script, then Begin passes the presenter a set of
 * handlers that forward to the ad's own. Refused shows are reported through Fail.
 */
#include "platform/services/admob/FullScreenAds.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services {
namespace {

constexpr const char* kService = "admob";

FullScreenAdKind KindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return FullScreenAdKind::Rewarded;
        case AdFormat::AppOpen: return FullScreenAdKind::AppOpen;
        default: return FullScreenAdKind::Interstitial;
    }
}

template <typename Ad>
void LoadAd(AdFormat format, const std::string& adUnitId, typename Ad::LoadCallback done) {
    // The unit id and callback are captured by value because the answer comes after the caller's
    // reference may be gone.
    MobileAds::Instance().ScheduleLoad(format, adUnitId, [format, adUnitId, done](std::optional<LoadAdError> error,
                                                                                  ResponseInfo response) {
        if (error) {
            Log::Infof("[AdMob] {} failed to load for {}: {}", AdFormatName(format), adUnitId, error->message);
            done(nullptr, std::move(error));
            return;
        }
        // Gives make_shared a public constructor to call. The ad has to be owned by a shared_ptr,
        // because Begin uses weak_from_this.
        struct Made : Ad {
            Made(AdFormat f, std::string u, ResponseInfo r) : Ad(f, std::move(u), std::move(r)) {}
        };
        Log::Infof("[AdMob] {} loaded for {}", AdFormatName(format), adUnitId);
        done(std::make_shared<Made>(format, adUnitId, std::move(response)), std::nullopt);
    });
}

// Calls a copy, so a handler may destroy its ad (and so reset itself) while it runs.
template <typename F, typename... A>
void Call(const F& handler, const A&... args) {
    const F copy = handler;
    if (copy) copy(args...);
}

}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadAd<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(done));
}

void FullScreenAd::Destroy() {
    // The flag stays set for good. Clearing the handlers also silences a failure that Fail has
    // already queued.
    destroyed_ = true;
    OnAdPaid = nullptr;
    OnAdImpressionRecorded = nullptr;
    OnAdClicked = nullptr;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
    OnAdFullScreenContentFailed = nullptr;
}

void FullScreenAd::Fail(AdErrorCode code, std::string message) {
    Log::Infof("[AdMob] {} failed to show for {}: {}", AdFormatName(format_), adUnitId_, message);
    // Waits a frame so the handler does not run inside the show call. The handler is looked up
    // then, so one assigned right after the call is still reached.
    delivery_.NextFrame([this, code, message] {
        Call(OnAdFullScreenContentFailed, AdError{static_cast<int>(code), message, "stand-in.ads"});
    });
}

void FullScreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
    // Tested before used_, so an ad both shown and destroyed reports Destroyed (6), not
    // AlreadyShown (4).
    if (destroyed_) return Fail(AdErrorCode::Destroyed, "The ad has been destroyed.");
    if (used_) return Fail(AdErrorCode::AlreadyShown, "The ad has already been shown.");
    // Set before the outcome is known: a scripted failure or a busy presenter uses up the ad too,
    // and another attempt needs a new Load.
    used_ = true;
    Log::Infof("[AdMob] {} show requested for {}", AdFormatName(format_), adUnitId_);
    const CallScript call = Services::Get().Script().NextFor(kService, adUnitId_, "show");
    if (call.outcome == Outcome::Fail) {
        return Fail(static_cast<AdErrorCode>(call.code), call.Field<std::string>("message", "The ad failed to show."));
    }
    delivery_.Answer(call, 0, [this, onReward = std::move(onReward)] { Begin(onReward); });
}

void FullScreenAd::Begin(std::function<void(const Reward&)> onReward) {
    // The presenter's handlers hold the ad weakly, so an ad released during its showing gets no
    // further events.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    const auto paid = MobileAds::PaidValueFor(format_, adUnitId_);
    const Reward reward = MobileAds::RewardFor(adUnitId_);
    FullScreenAdHandlers handlers;
    handlers.opened = [self, paid] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        // If this handler destroys the ad, the two calls below find empty handlers and do nothing.
        Call(ad->OnAdFullScreenContentOpened);
        Call(ad->OnAdImpressionRecorded);
        if (paid) Call(ad->OnAdPaid, *paid);
    };
    handlers.rewardEarned = [self, onReward, reward] {
        auto ad = self.lock();
        // Destroy does not clear onReward, which belongs to this showing, so this check is what
        // withholds the reward.
        if (!ad || ad->destroyed_) return;
        Call(onReward, reward);
    };
    handlers.clicked = [self] {
        if (auto ad = self.lock(); ad && !ad->destroyed_) Call(ad->OnAdClicked);
    };
    handlers.closed = [self] {
        if (auto ad = self.lock(); ad && !ad->destroyed_) Call(ad->OnAdFullScreenContentClosed);
    };
    // Another ad can start while a delayed answer is pending, so the presenter decides only now. A
    // refusal arrives as code 5 on the next frame.
    if (!FullScreenAdPresenter::Instance().Begin(KindOf(format_), "AdMob", adUnitId_, std::move(handlers))) {
        Fail(AdErrorCode::AnotherAdShowing, "Another full-screen ad is showing.");
    }
}

}  // namespace engine::services

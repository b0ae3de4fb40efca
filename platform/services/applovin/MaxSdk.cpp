/*
 * Plays interstitial, rewarded and banner ads from the script and reports the results through
 * events. Both full-screen formats share Load and Show, where UnitsFor and EventsFor select the
 * state and events: a successful load sets ready, and a show uses it up. Banners run a loop of
 * their own, in which LoadBanner answers, refreshes the strip through UpdateStrip and schedules
 * the next load. Loads and shows do not check initialized_.
 */
#include "platform/services/applovin/MaxSdk.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

constexpr const char* kService = "max";

// Amounts are in whole currency units, so 0.016 here equals the 16000 micros used for a rewarded
// ad in MobileAds.cpp. The default branch serves interstitials.
double DefaultRevenue(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return 0.0003;
        case AdFormat::Rewarded: return 0.016;
        default: return 0.009;
    }
}

const char* FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Rewarded: return "REWARDED";
        default: return "INTER";
    }
}

MaxErrorInfo Error(MaxErrorCode code, std::string message) { return {static_cast<int>(code), std::move(message), 0, {}}; }

}  // namespace

std::string MaxAdInfo::ToString() const {
    return fmt::format("[AdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, revenue: {}, precision: {}]",
                       adUnitIdentifier, adFormat, networkName, revenue, revenuePrecision);
}

std::string MaxErrorInfo::ToString() const {
    return fmt::format("[ErrorInfo code: {}, message: {}, mediatedNetworkErrorCode: {}]", code, message,
                       mediatedNetworkErrorCode);
}

MaxSdk& MaxSdk::Instance() { return Services::Get().Ensure<MaxSdk>(); }

// Only the length is logged; the id itself is neither stored nor written out.
void MaxSdk::SetUserId(const std::string& userId) { Log::Infof("[MAX] user id set ({} characters)", userId.size()); }

void MaxSdk::InitializeSdk() {
    // Unlike MobileAds, a successful start also blocks further calls. After a failed one both
    // flags are false, so InitializeSdk can be tried again.
    if (initialized_ || initializing_) {
        Log::Info("[MAX] initialize ignored: already started or starting");
        return;
    }
    Log::Info("[MAX] initialize requested");
    initializing_ = true;
    const CallScript call = Services::Get().Script().Next(kService, "initialize");
    delivery_.Answer(call, 0.3, [this, call] {
        initializing_ = false;
        MaxSdkConfiguration configuration;
        configuration.isSuccessfullyInitialized = call.Succeeds();
        configuration.countryCode = call.Field<std::string>("countryCode", "US");
        // Set before the event, so its handlers read the final state. The event is raised for a
        // failure too, with isSuccessfullyInitialized false.
        initialized_ = configuration.isSuccessfullyInitialized;
        Log::Infof("[MAX] initialized: {}", initialized_);
        OnSdkInitializedEvent.Invoke(configuration);
    });
}

// Reads the script on each call, so a revenue changed between load and show appears in the later
// events.
MaxAdInfo MaxSdk::InfoFor(AdFormat format, const std::string& adUnitId) {
    const auto& script = Services::Get().Script();
    MaxAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatLabel(format);
    info.networkName = script.ValueForAs<std::string>(kService, adUnitId, "network", "AppLovin");
    info.networkPlacement = "stand-in";
    info.creativeIdentifier = "stand-in-creative";
    info.revenue = script.ValueForAs<double>(kService, adUnitId, "revenue", DefaultRevenue(format));
    info.revenuePrecision = script.ValueForAs<std::string>(kService, adUnitId, "precision", "estimated");
    return info;
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) const {
    // find is used so that asking about an unknown unit returns false without creating an entry
    // for it.
    auto it = interstitialUnits_.find(adUnitId);
    return it != interstitialUnits_.end() && it->second.ready;
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = rewardedUnits_.find(adUnitId);
    return it != rewardedUnits_.end() && it->second.ready;
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
void MaxSdk::ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
void MaxSdk::ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }

void MaxSdk::Load(AdFormat format, const std::string& adUnitId) {
    UnitState& unit = UnitsFor(format)[adUnitId];
    // A unit has at most one load pending. The extra call raises no event and, as the record is
    // made below, is missing from the request log.
    if (unit.loading) {
        Log::Infof("[MAX] {} load ignored for {}: already loading", AdFormatName(format), adUnitId);
        return;
    }
    requests_.push_back({"AppLovin", format, adUnitId});
    Log::Infof("[MAX] {} load requested for {}", AdFormatName(format), adUnitId);
    unit.loading = true;
    auto& script = Services::Get().Script();
    const bool reachable = Reachability::IsReachable();
    // Offline, the unit's scripted load is not asked for and a failed call takes its place. Its
    // code 0 does not reach the handlers, because the unreachable case picks its own error.
    const CallScript call = reachable ? script.NextFor(kService, adUnitId, "load") : CallScript::Fail(0);
    const bool fill = script.ValueForAs<bool>(kService, adUnitId, "fill", true);
    delivery_.Answer(call, kUsualLoadDelay, [this, format, adUnitId, call, fill, reachable] {
        // The state is looked up again by id, so the callback keeps no reference into the
        // container.
        UnitState& u = UnitsFor(format)[adUnitId];
        u.loading = false;
        auto& events = EventsFor(format);
        if (!call.Succeeds() || !fill) {
            // Loading is allowed while an ad is already ready, and a failure then clears that ad
            // as well.
            u.ready = false;
            // The first matching cause wins: offline, then no fill, then the script's code. An
            // offline unit with fill false therefore reports NoNetwork.
            const MaxErrorInfo error = !reachable ? Error(MaxErrorCode::NoNetwork, "No network connection.")
                                       : !fill    ? Error(MaxErrorCode::NoFill, "No fill.")
                                                  : MaxErrorInfo{call.code, "The ad failed to load.", 0, {}};
            events.OnAdLoadFailedEvent.Invoke(adUnitId, error);
            return;
        }
        // Set before the event, so a handler can show the ad straight from OnAdLoadedEvent.
        u.ready = true;
        events.OnAdLoadedEvent.Invoke(adUnitId, InfoFor(format, adUnitId));
    });
}

void MaxSdk::Show(AdFormat format, const std::string& adUnitId) {
    UnitState& unit = UnitsFor(format)[adUnitId];
    // Taken once and copied into the handlers, so the events of one show carry the same info.
    const MaxAdInfo info = InfoFor(format, adUnitId);
    // Waits for the next frame so that handlers do not run inside the caller's own
    // ShowInterstitial or ShowRewardedAd call.
    auto failLater = [this, format, adUnitId, info](MaxErrorInfo error) {
        delivery_.NextFrame([this, format, adUnitId, info, error] {
            EventsFor(format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info);
        });
    };
    if (!unit.ready) return failLater(Error(MaxErrorCode::AdNotReady, "The ad is not ready."));
    // The ad is used up before the outcome is known. A show that fails from here on needs a new
    // load before the next try.
    unit.ready = false;
    Log::Infof("[MAX] {} show requested for {}", AdFormatName(format), adUnitId);
    const CallScript call = Services::Get().Script().NextFor(kService, adUnitId, "show");
    if (call.outcome == Outcome::Fail) return failLater(MaxErrorInfo{call.code, "The ad failed to display.", 0, {}});
    delivery_.Answer(call, 0, [this, format, adUnitId, info, failLater] {
        FullScreenAdHandlers handlers;
        handlers.opened = [this, format, adUnitId, info] {
            EventsFor(format).OnAdDisplayedEvent.Invoke(adUnitId, info);
            // Revenue is reported right after the displayed event, in the same callback.
            EventsFor(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
        };
        if (format == AdFormat::Rewarded) {
            const auto r = Services::Get().Script().ValueFor(kService, adUnitId, "reward", nlohmann::json::object());
            // Read when the show starts and copied into the handler, so script changes during the
            // ad do not alter the reward. The defaults are "Reward" and 1.
            const MaxReward reward{JsonText(r, "label", "Reward"), JsonValue(r, "amount", 1)};
            handlers.rewardEarned = [this, adUnitId, info, reward] {
                Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, reward, info);
            };
        }
        handlers.clicked = [this, format, adUnitId, info] { EventsFor(format).OnAdClickedEvent.Invoke(adUnitId, info); };
        handlers.closed = [this, format, adUnitId, info] { EventsFor(format).OnAdHiddenEvent.Invoke(adUnitId, info); };
        // The presenter calls these later; a reset SDK must not be reached.
        for (auto* h : {&handlers.opened, &handlers.rewardEarned, &handlers.clicked, &handlers.closed}) {
            // rewardEarned is empty for an interstitial and must stay so; wrapping it would hide
            // that behind a function that can be called.
            if (*h) *h = delivery_.Guard(std::move(*h));
        }
        const auto kind = format == AdFormat::Rewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial;
        // The presenter refuses when it cannot start the ad, and the caller then gets a display
        // failure in place of the displayed event.
        if (!FullScreenAdPresenter::Instance().Begin(kind, "AppLovin", adUnitId, std::move(handlers))) {
            failLater(Error(MaxErrorCode::AnotherAdShowing, "Another full-screen ad is showing."));
        }
    });
}

void MaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition) {
    BannerUnit& banner = banners_[adUnitId];
    // Creating a banner that already exists raises its generation, so answers and timers of the
    // earlier loop no longer match and stop. shown is left alone, so a visible banner appears
    // again once its new ad loads.
    ++banner.generation;
    banner.loaded = false;
    Log::Infof("[MAX] banner created for {}", adUnitId);
    LoadBanner(adUnitId, banner.generation);
}

void MaxSdk::LoadBanner(const std::string& adUnitId, int generation) {
    // Each refresh passes through here, so the request log grows by one entry per banner load.
    requests_.push_back({"AppLovin", AdFormat::Banner, adUnitId});
    auto& script = Services::Get().Script();
    const bool reachable = Reachability::IsReachable();
    const CallScript call = reachable ? script.NextFor(kService, adUnitId, "load") : CallScript::Fail(0);
    const bool fill = script.ValueForAs<bool>(kService, adUnitId, "fill", true);
    delivery_.Answer(call, kUsualLoadDelay, [this, adUnitId, generation, call, fill, reachable] {
        auto it = banners_.find(adUnitId);
        // Ends the loop without an event when the banner is gone or has moved to another
        // generation.
        if (it == banners_.end() || it->second.generation != generation) return;
        if (!call.Succeeds() || !fill) {
            // loaded is left as it was, so a failed refresh keeps the banner from an earlier load
            // on the strip.
            Banner.OnAdLoadFailedEvent.Invoke(adUnitId, !reachable ? Error(MaxErrorCode::NoNetwork, "No network connection.")
                                                       : !fill    ? Error(MaxErrorCode::NoFill, "No fill.")
                                                                  : MaxErrorInfo{call.code, "The banner failed to load.", 0, {}});
        } else {
            // Loading and ShowBanner may come in either order; the strip shows the banner once
            // both flags are set.
            it->second.loaded = true;
            UpdateStrip(adUnitId);
            const MaxAdInfo info = InfoFor(AdFormat::Banner, adUnitId);
            Banner.OnAdLoadedEvent.Invoke(adUnitId, info);
            Banner.OnAdRevenuePaidEvent.Invoke(adUnitId, info);
        }
        // Reached after success and failure alike, so a failed load is tried again after the same
        // interval. A scripted refresh of 0 leaves it at a single load.
        const double refresh =
            Services::Get().Script().ValueForAs<double>(kService, adUnitId, "refresh", kDefaultBannerRefresh);
        if (refresh <= 0) return;
        delivery_.After(refresh, [this, adUnitId, generation] {
            // Checked again because the banner may have been destroyed or created anew during the
            // wait, or by a handler of the events above.
            auto b = banners_.find(adUnitId);
            if (b != banners_.end() && b->second.generation == generation) LoadBanner(adUnitId, generation);
        });
    });
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    // Remembered even before the first load finishes; the banner then appears as soon as its ad
    // arrives.
    it->second.shown = true;
    UpdateStrip(adUnitId);
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    // Hiding does not stop the refresh loop, so loads and their events go on.
    it->second.shown = false;
    UpdateStrip(adUnitId);
}

void MaxSdk::DestroyBanner(const std::string& adUnitId) {
    // Erasing the entry also ends the loop, since pending callbacks look the unit up by id. An
    // unknown unit is ignored.
    if (banners_.erase(adUnitId) == 0) return;
    FullScreenAdPresenter::Instance().RemoveBanner("AppLovin:" + adUnitId);
    Log::Infof("[MAX] banner destroyed for {}", adUnitId);
}

bool MaxSdk::IsBannerShown(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown && it->second.loaded;
}

void MaxSdk::UpdateStrip(const std::string& adUnitId) const {
    BannerState state;
    state.network = "AppLovin";
    state.adUnitId = adUnitId;
    state.visible = IsBannerShown(adUnitId);
    // The key has to match the one DestroyBanner removes, or the strip entry would outlive its
    // banner.
    FullScreenAdPresenter::Instance().SetBanner("AppLovin:" + adUnitId, state);
}

}  // namespace engine::services

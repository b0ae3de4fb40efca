/*
 * Drives the AppLovin MAX SDK for interstitial, rewarded and banner ads and turns its events into
 * calls on the callback handler. Requests name a slot, which the table copied at construction maps
 * to a unit id; events carry a unit id, which SlotOf maps back. Initialize has to run before the
 * ad calls, because the listeners it registers clear the loading flags, show the ads that were
 * waiting for a load and run or drop the stored actions. Those actions are kept per ad format, not
 * per slot.
 */
#include "ads/AppLovinAdsNetworkHandler.h"

#include <fmt/format.h>

#include <random>

#include "core/Contract.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/admob/Consent.h"
#include "platform/services/applovin/MaxSdk.h"

namespace sv = engine::services;

namespace {

constexpr AdNetwork kNetwork = AdNetwork::AppLovin;

// Looked up on each use instead of being kept, because the instance can be replaced; the
// destructor compares it with the one seen by Initialize.
sv::MaxSdk& Sdk() { return sv::MaxSdk::Instance(); }

template <typename Event, typename Listener>
std::function<void()> Listen(Event& event, Listener listener) {
    // The returned function undoes the registration. It holds the event by reference, so it may
    // run only while the SDK object that owns the event still exists.
    const int id = event.AddListener(std::move(listener));
    return [&event, id] { event.RemoveListener(id); };
}

// Runs a one-shot action and forgets it first, so it can never run twice.
void RunOnce(AdAction& action) {
    // The member is cleared before the call because the action may itself start a show that stores
    // a new action there; clearing afterwards would wipe that one. Moving alone need not leave the
    // member empty, hence the explicit reset.
    AdAction run = std::move(action);
    action = nullptr;
    if (run) run();
}

}  // namespace

// Only copies the table and keeps the two pointers; the SDK is not touched until Initialize. Both
// handlers are called without a null check, so they must be valid and outlive the listeners.
AppLovinAdsNetworkHandler::AppLovinAdsNetworkHandler(const AdsPlacements& placements, IAdNetworkCallBackHandler* callBack,
                                                     IAdNetworkInitializeHandler* initializeHandler)
    : _adsIds(placements.UnitTable("AppLovin")), _callBack(callBack), _initializeHandler(initializeHandler) {}

// Many listeners capture this, so they have to be removed before the object goes. An adapter that
// was never initialized has no listeners and leaves at the first test, as _sdk is still null.
AppLovinAdsNetworkHandler::~AppLovinAdsNetworkHandler() {
    // A stand-in reset may have replaced the SDK this adapter listened to; that one is gone.
    if (&Sdk() != _sdk) return;
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
}

std::string AppLovinAdsNetworkHandler::InstallationUserId() {
    // An empty result means no id has been stored yet. The new id is 32 hexadecimal digits of 4
    // bits each, 128 random bits, and is stored so that later calls return the same one.
    std::string id = engine::PlayerPrefs::GetString(kUserIdKey, "");
    if (!id.empty()) return id;
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    engine::PlayerPrefs::SetString(kUserIdKey, id);
    return id;
}

std::optional<std::string> AppLovinAdsNetworkHandler::UnitOf(AdTypeEnum slot) const {
    auto it = _adsIds.find(slot);
    // A row with an empty id counts as no row, so callers get either a non-empty id or nullopt and
    // need no further check before calling the SDK.
    if (it != _adsIds.end() && !it->second.empty()) return it->second;
    ContractBroken(fmt::format("[Ads] AppLovin has no unit id for slot {}; nothing is requested.", AdTypeEnumName(slot)));
    return std::nullopt;
}

AdTypeEnum AppLovinAdsNetworkHandler::SlotOf(const std::string& unit, AdTypeEnum remembered) const {
    // Several slots may share one unit id, so the slot last requested or shown wins when its id
    // matches. Otherwise the lowest slot with that id is taken. If slots 2 and 5 both use "x", an
    // event for "x" gives 5 when 5 is remembered, but 2 when 7 with another id is. An unknown unit
    // falls back to the remembered slot.
    if (auto it = _adsIds.find(remembered); it != _adsIds.end() && it->second == unit) return remembered;
    for (const auto& [slot, id] : _adsIds) {
        if (id == unit) return slot;
    }
    return remembered;
}

bool AppLovinAdsNetworkHandler::IsInitialized() {
    // The player's consent state holds for every network: no request before it allows one.
    if (!sv::ConsentInformation::Instance().CanRequestAds()) return false;
    if (Sdk().IsInitialized()) return true;
    // This query also has an effect: once consent allows requests, it starts an SDK that is not up
    // yet. If initialization finishes later, this call still returns false and a later one returns
    // true.
    Sdk().InitializeSdk();
    return Sdk().IsInitialized();
}

void AppLovinAdsNetworkHandler::Initialize() {
    // A set _sdk marks the adapter as initialized, so a second call neither registers the
    // listeners again nor restarts the SDK.
    if (_sdk) return;
    _sdk = &Sdk();
    // Registered before InitializeSdk is called, so the outcome is not missed even if it is
    // reported during that call.
    _unsubscribe.push_back(Listen(Sdk().OnSdkInitializedEvent, [this](sv::MaxSdkConfiguration configuration) {
        if (configuration.isSuccessfullyInitialized)
            _initializeHandler->OnInitializeComplete(kNetwork, "AppLovin Initialization complete");
        else
            _initializeHandler->OnInitializeFailed(kNetwork, "AppLovin Initialization Failed");
    }));
    Sdk().SetUserId(InstallationUserId());
    Sdk().InitializeSdk();
    Subscribe();
}

void AppLovinAdsNetworkHandler::Subscribe() {
    // A second registration would deliver each ad event twice, and with it each callback to the
    // handler.
    if (_subscribed) return;
    _subscribed = true;
    SubscribeInterstitial();
    SubscribeRewarded();
    SubscribeBanner();
}

// ---- interstitial ----

bool AppLovinAdsNetworkHandler::IsInterstitialReady(AdTypeEnum adTypeEnum) {
    // Searches the table directly instead of through UnitOf, so asking about a slot without a row
    // just gives false and reports no broken contract.
    auto it = _adsIds.find(adTypeEnum);
    return it != _adsIds.end() && Sdk().IsInterstitialReady(it->second);
}

void AppLovinAdsNetworkHandler::LoadInterstitialAd(AdTypeEnum adTypeEnum) {
    const auto unit = UnitOf(adTypeEnum);
    // Skips the request while one is in flight or an ad is already waiting. The flag is kept per
    // unit id, so two slots sharing a unit also share one load; a unit not seen before starts as
    // false.
    if (!unit || _interstitialAdLoading[*unit] || IsInterstitialReady(adTypeEnum)) return;
    _interstitialAdType = adTypeEnum;
    _interstitialAdLoading[*unit] = true;
    Sdk().LoadInterstitial(*unit);
}

void AppLovinAdsNetworkHandler::ShowInterstitialAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) {
    // With no ad ready, the call only starts a load. adShowComplete is dropped, so it will not run
    // when that load arrives; the caller has to ask again.
    if (!IsInterstitialReady(adTypeEnum)) {
        LoadInterstitialAd(adTypeEnum);
        return;
    }
    _interstitialAdShowComplete = std::move(adShowComplete);
    _interstitialAdType = adTypeEnum;
    // The readiness check above found this slot's row, so the lookup cannot insert an empty id.
    Sdk().ShowInterstitial(_adsIds[adTypeEnum]);
}

void AppLovinAdsNetworkHandler::SubscribeInterstitial() {
    auto& ev = Sdk().Interstitial;
    _unsubscribe.push_back(Listen(ev.OnAdLoadedEvent, [this](std::string unit, sv::MaxAdInfo info) {
        // Both load outcomes must clear the flag, or LoadInterstitialAd would refuse this unit
        // from then on.
        _interstitialAdLoading[unit] = false;
        _callBack->OnAdLoaded(kNetwork, AdType::Interstitial, SlotOf(unit, _interstitialAdType),
                              fmt::format("AppLov Interstitial ad loaded success : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdLoadFailedEvent, [this](std::string unit, sv::MaxErrorInfo error) {
        _interstitialAdLoading[unit] = false;
        _callBack->OnAdLoadFailed(kNetwork, AdType::Interstitial, SlotOf(unit, _interstitialAdType),
                                  fmt::format("AppLov Interstitial ad failed to load : {} \n Error info {}", unit, error.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdDisplayedEvent, [this](std::string unit, sv::MaxAdInfo info) {
        _callBack->OnAdShow(kNetwork, AdType::Interstitial, SlotOf(unit, _interstitialAdType),
                            fmt::format("AppLov Interstitial ad show success : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdClickedEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov Interstitial ad Load click: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdHiddenEvent, [this](std::string unit, sv::MaxAdInfo info) {
        // Resolved before anything else runs, because the action or OnAdClose may load another
        // slot and change _interstitialAdType. Both reports below then name the ad that was
        // closed.
        const AdTypeEnum slot = SlotOf(unit, _interstitialAdType);
        // For an interstitial, closing counts as completion: the caller's action runs first, then
        // the handler hears of the close and of the completed show.
        RunOnce(_interstitialAdShowComplete);
        _callBack->OnAdClose(kNetwork, AdType::Interstitial, slot,
                             fmt::format("AppLov Interstitial ad close : {} \n Info {}", unit, info.ToString()));
        _callBack->OnAdShowComplete(kNetwork, AdType::Interstitial, slot,
                                    fmt::format("AppLov Interstitial ad show complete : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdDisplayFailedEvent, [this](std::string unit, sv::MaxErrorInfo error, sv::MaxAdInfo) {
        // The ad did not appear, so the caller's action is discarded without running; the handler
        // learns of the failure instead.
        _interstitialAdShowComplete = nullptr;
        _callBack->OnAdShowFailed(kNetwork, AdType::Interstitial, SlotOf(unit, _interstitialAdType),
                                  fmt::format("AppLov Interstitial ad show failed : {} \n Error info {}", unit, error.ToString()));
    }));
}

// ---- rewarded ----

bool AppLovinAdsNetworkHandler::IsRewardedReady(AdTypeEnum adTypeEnum) {
    auto it = _adsIds.find(adTypeEnum);
    return it != _adsIds.end() && Sdk().IsRewardedAdReady(it->second);
}

void AppLovinAdsNetworkHandler::LoadRewardedAd(AdTypeEnum adTypeEnum) {
    const auto unit = UnitOf(adTypeEnum);
    // Same guard as for interstitials, with flags of its own. LoadAndShowRewardedAd sets the same
    // flags, so a load it started also blocks a second request for that unit here.
    if (!unit || _rewardAdLoading[*unit] || IsRewardedReady(adTypeEnum)) return;
    _rewardAdType = adTypeEnum;
    _rewardAdLoading[*unit] = true;
    Sdk().LoadRewardedAd(*unit);
}

void AppLovinAdsNetworkHandler::ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) {
    if (!IsRewardedReady(adTypeEnum)) {
        LoadRewardedAd(adTypeEnum);
        return;
    }
    // Stored only once an ad is ready to show. It then waits for the reward event, which runs it,
    // or for a close or display failure, which drops it.
    _adShowComplete = std::move(adShowComplete);
    _rewardAdType = adTypeEnum;
    Sdk().ShowRewardedAd(_adsIds[adTypeEnum]);
}

void AppLovinAdsNetworkHandler::LoadAndShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adLoadFailed,
                                                      AdAction adShowComplete) {
    const auto unit = UnitOf(adTypeEnum);
    if (!unit) {
        // No load starts, so no event will follow; the failure has to be passed on directly here.
        if (adLoadFailed) adLoadFailed();
        return;
    }
    if (_rewardAdLoading[*unit]) return;
    _rewardAdLoading[*unit] = true;
    // Marks the slot as waiting to be shown. The load handlers erase the entry and use its
    // presence to tell this request from a plain preload.
    _isLoadAndShowRewarded[adTypeEnum] = *unit;
    _adLoadFailed = std::move(adLoadFailed);
    _adLoaded = std::move(adLoaded);
    _rewardAdType = adTypeEnum;
    _adShowComplete = std::move(adShowComplete);
    // Called last, so that a load event finds the mark and all three actions in place however
    // early it comes.
    Sdk().LoadRewardedAd(*unit);
}

void AppLovinAdsNetworkHandler::OnRewardedLoaded(const std::string& unit, const std::string& info) {
    _rewardAdLoading[unit] = false;
    const AdTypeEnum slot = SlotOf(unit, _rewardAdType);
    // erase returns 1 for a slot that waits to be shown and 0 for a preload. A preload is only
    // reported as loaded; a waiting slot also runs adLoaded and goes straight on to the show.
    const bool pending = _isLoadAndShowRewarded.erase(slot) > 0;
    if (pending) RunOnce(_adLoaded);
    _callBack->OnAdLoaded(kNetwork, AdType::Rewarded, slot,
                          fmt::format("AppLov Rewarded ad loaded success : {} \n Info {}", unit, info));
    if (!pending) return;
    // The load succeeded, so the failure action can no longer apply. _adShowComplete stays,
    // because the reward event still needs it.
    _adLoadFailed = nullptr;
    // Set again because adLoaded or the handler may have requested another slot in between, and
    // the events of this show are resolved through it.
    _rewardAdType = slot;
    Sdk().ShowRewardedAd(unit);
}

void AppLovinAdsNetworkHandler::OnRewardedLoadFailed(const std::string& unit, const std::string& error) {
    _rewardAdLoading[unit] = false;
    const AdTypeEnum slot = SlotOf(unit, _rewardAdType);
    // Only a slot that was waiting gives up its actions. When a preload fails, they are left
    // alone, since they may belong to a rewarded ad that is on screen at that moment.
    if (_isLoadAndShowRewarded.erase(slot) > 0) {
        RunOnce(_adLoadFailed);
        _adLoaded = nullptr;
        _adShowComplete = nullptr;
    }
    _callBack->OnAdLoadFailed(kNetwork, AdType::Rewarded, slot,
                              fmt::format("AppLov Rewarded ad failed to load : {} \n Error info {}", unit, error));
}

void AppLovinAdsNetworkHandler::SubscribeRewarded() {
    auto& ev = Sdk().Rewarded;
    _unsubscribe.push_back(Listen(ev.OnAdLoadedEvent, [this](std::string unit, sv::MaxAdInfo info) {
        OnRewardedLoaded(unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdLoadFailedEvent, [this](std::string unit, sv::MaxErrorInfo error) {
        OnRewardedLoadFailed(unit, error.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdDisplayedEvent, [this](std::string unit, sv::MaxAdInfo info) {
        _callBack->OnAdShow(kNetwork, AdType::Rewarded, SlotOf(unit, _rewardAdType),
                            fmt::format("AppLov Rewarded ad show success : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdClickedEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov Rewarded ad Load click: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdRevenuePaidEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov Rewarded ad Load revenue: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdReceivedRewardEvent, [this](std::string unit, sv::MaxReward, sv::MaxAdInfo info) {
        // The reward is paid on this event and not on closing, unlike an interstitial's action.
        // RunOnce empties the member, so a repeated event pays nothing more.
        RunOnce(_adShowComplete);
        _callBack->OnAdShowComplete(kNetwork, AdType::Rewarded, SlotOf(unit, _rewardAdType),
                                    fmt::format("AppLov Rewarded ad complete success : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdHiddenEvent, [this](std::string unit, sv::MaxAdInfo info) {
        // A show closed before its reward pays nothing later.
        _adShowComplete = nullptr;
        _callBack->OnAdClose(kNetwork, AdType::Rewarded, SlotOf(unit, _rewardAdType),
                             fmt::format("AppLov Rewarded ad close : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdDisplayFailedEvent, [this](std::string unit, sv::MaxErrorInfo error, sv::MaxAdInfo) {
        // Without a display there is no reward, so the action is dropped unrun and only the
        // handler is told.
        _adShowComplete = nullptr;
        _callBack->OnAdShowFailed(kNetwork, AdType::Rewarded, SlotOf(unit, _rewardAdType),
                                  fmt::format("AppLov Rewarded ad show failed : {} \n Error info {}", unit, error.ToString()));
    }));
}

// ---- banner ----

void AppLovinAdsNetworkHandler::LoadAndShowBannerAd(AdTypeEnum adTypeEnum) {
    // One flag covers the whole adapter, whatever the slot. It is cleared by a loaded event, a
    // failed load or DestroyBannerAd; until then further requests are ignored.
    if (_isBannerLoading) return;
    const auto unit = UnitOf(adTypeEnum);
    if (!unit) return;
    _isBannerLoading = true;
    _bannerAdType = adTypeEnum;
    Sdk().CreateBanner(*unit, sv::MaxBannerPosition::BottomCenter);
}

void AppLovinAdsNetworkHandler::HideBannerAd(AdTypeEnum adTypeEnum) {
    if (auto unit = UnitOf(adTypeEnum)) Sdk().HideBanner(*unit);
}

void AppLovinAdsNetworkHandler::ShowBannerAd(AdTypeEnum adTypeEnum) {
    if (auto unit = UnitOf(adTypeEnum)) Sdk().ShowBanner(*unit);
}

void AppLovinAdsNetworkHandler::DestroyBannerAd() {
    // Cleared here as well, because a banner destroyed while loading may bring no further event,
    // and the next LoadAndShowBannerAd would then return at once.
    _isBannerLoading = false;
    if (auto unit = UnitOf(AdTypeEnum::BannerAd)) Sdk().DestroyBanner(*unit);
}

void AppLovinAdsNetworkHandler::SubscribeBanner() {
    auto& ev = Sdk().Banner;
    _unsubscribe.push_back(Listen(ev.OnAdLoadedEvent, [this](std::string unit, sv::MaxAdInfo info) {
        _isBannerLoading = false;
        // Resolved once, before the handler runs, so that the loaded and shown reports name the
        // same slot.
        const AdTypeEnum slot = SlotOf(unit, _bannerAdType);
        _callBack->OnAdLoaded(kNetwork, AdType::Banner, slot,
                              fmt::format("AppLov banner ad Loaded success : {} \n Info {}", unit, info.ToString()));
        Sdk().ShowBanner(unit);
        // No display event is subscribed for banners, so the show is reported from here, right
        // after ShowBanner is called.
        _callBack->OnAdShow(kNetwork, AdType::Banner, slot,
                            fmt::format("AppLov banner ad show success : {} \n Info {}", unit, info.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdLoadFailedEvent, [this](std::string unit, sv::MaxErrorInfo error) {
        // Allows a new attempt. Nothing is retried here; that is left to the handler.
        _isBannerLoading = false;
        _callBack->OnAdLoadFailed(kNetwork, AdType::Banner, SlotOf(unit, _bannerAdType),
                                  fmt::format("AppLov banner ad Load failed with error : {} \n Error Info {}", unit, error.ToString()));
    }));
    _unsubscribe.push_back(Listen(ev.OnAdClickedEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov banner ad Load click: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdRevenuePaidEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov banner ad Load revenue: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdExpandedEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov banner ad Load expanded: {} \n Info {}", unit, info.ToString());
    }));
    _unsubscribe.push_back(Listen(ev.OnAdCollapsedEvent, [](std::string unit, sv::MaxAdInfo info) {
        engine::Log::Infof("AppLov banner ad Load collapsed: {} \n Info {}", unit, info.ToString());
    }));
}

// Both app-open calls do nothing on this network and no callback follows, so a caller must not
// wait for one.
void AppLovinAdsNetworkHandler::LoadAppOpened(AdTypeEnum) {}
void AppLovinAdsNetworkHandler::ShowAppOpenAd(AdTypeEnum) {}

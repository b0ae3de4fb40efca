/*
 * Decides which ad network serves each ad request and when an ad may be shown, and keeps the
 * banner and full-screen state for the game. Requests go to the first network in the order, then
 * for most ad kinds to the second; app-open ads go through AdMob alone. The adapters report back
 * through the On... methods, which set the shared flags, start the next loads and move failed
 * loads to the second network. Loads are spread out with short waits, and a waiting step looks its
 * adapter up again when it runs. The network order has to be read before the adapters start, since
 * their start-up answers are compared with it.
 */
#include "ads/AdsManager.h"

#include <fmt/format.h>

#include "ads/AdMobNetworkHandler.h"
#include "ads/AppLovinAdsNetworkHandler.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/remote/RcPrefData.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "platform/engine/Clock.h"
#include "core/ui/LoadingPanel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/services/AppState.h"
#include "platform/services/FullScreenAdPresenter.h"

namespace {

constexpr const char* kRemoveAdTimeKey = "RemoveAdTime";

// Both slots count as one kind of ad here, so a finished backfill interstitial restarts the
// waiting time just as a main one does.
bool IsInterstitialSlot(AdTypeEnum slot) {
    return slot == AdTypeEnum::Interstitial || slot == AdTypeEnum::BackFillInterstitial;
}

std::string NetworkList(const std::vector<AdNetwork>& networks) {
    std::string out;
    for (AdNetwork n : networks) {
        if (!out.empty()) out += ", ";
        out += AdNetworkName(n);
    }
    return out;
}

}  // namespace

// ---- life ----

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // A duplicate that is being removed must not register a scene listener, or each scene load
    // would be handled twice.
    if (removingSelf()) return;
    engine::Ref<AdsManager> self(this);
    // The listener can be called after this object has gone, so it holds a Ref and tests it
    // instead of capturing a bare pointer.
    _sceneLoadedListener = engine::SceneManager::AddSceneLoaded([self](int scene) {
        if (!self) return;
        // Home reached by the start-up time cap before the networks were started: start them now.
        if (scene != 0 && !self->_networksStarted) self->InitializeAdNetworkHandler();
        // Runs on each scene load, but LoadAndShowBanner returns at once while a banner is up, so
        // a scene change does not request a second one.
        self->LoadAndShowBanner(self->_currentAdNetwork);
    });
}

void AdsManager::Start() {
    _bannerConfig = adsRcDataScriptable->bannerConfig;
    _interstitialConfig = adsRcDataScriptable->interstitialConfig;
    const std::string stored = RcPrefData::RcAdData();
    if (stored.empty()) return;
    try {
        // The assignment happens only after the whole text has parsed and converted, so a failure
        // halfway leaves the shipped data untouched. This fills rcData only; the unit ids and the
        // network order change when SetAdData runs.
        adsRcDataScriptable->rcData = JsonRead::Json::parse(stored).get<AdRcData>();
    } catch (const std::exception& e) {
        engine::Log::Warningf("[Ads] The stored ad data does not read ({}); the shipped ad data stays.", e.what());
    }
}

void AdsManager::OnEnable() {
    engine::Ref<AdsManager> self(this);
    _appStateListener = engine::services::AppStateNotifier::Instance().AppStateChanged.AddListener(
        [self](engine::services::AppState state) {
            if (self) self->OnAppStateChanged(state);
        });
}

void AdsManager::OnDisable() {
    if (_appStateListener) engine::services::AppStateNotifier::Instance().AppStateChanged.RemoveListener(_appStateListener);
    // Zero means no listener is registered, so a repeated OnDisable removes nothing.
    _appStateListener = 0;
}

void AdsManager::OnDestroy() {
    if (_sceneLoadedListener) engine::SceneManager::RemoveSceneLoaded(_sceneLoadedListener);
    _sceneLoadedListener = 0;
    Singleton<AdsManager>::OnDestroy();
}

// Counts the time since the last finished interstitial and opens the gate once
// interstitialShowTime is reached. The gate then stays open and counting stops until
// OnAdShowComplete resets both.
void AdsManager::Update() {
    if (isReadyToShowInterstitial) return;
    totalTime += engine::Time::deltaTime();
    if (totalTime >= interstitialShowTime) isReadyToShowInterstitial = true;
}

// Without a manager there is no banner, so the answer is hidden.
bool AdsManager::BannerHidden() {
    AdsManager* ads = FindInstance();
    return !ads || ads->isTempHideBanner;
}

// Adds to the time left, or starts from now when none is left. With 10 minutes left, a 30 minute
// grant ends in 40 minutes; with an end time already past, it ends in 30. The banner on screen is
// taken down at once, since a running banner does not check the ad-free time itself.
void AdsManager::GrantAdFreeTime(engine::TimeSpan duration) {
    const engine::DateTime now = engine::Clock::Now();
    const engine::DateTime current = Timer::NextTime(kRemoveAdTimeKey);
    // A grant never shortens time already earned.
    Timer::SetNextTime(kRemoveAdTimeKey, (current > now ? current : now) + duration);
    if (AdsManager* ads = FindInstance()) ads->DestroyBanner();
}

// Whole seconds only, with the fraction dropped. 3725 seconds gives 1 hour, 3725 / 60 % 60 = 2
// minutes and 3725 % 60 = 5 seconds, so "1:02:05"; 125 seconds has no hour part and gives "02:05".
// Hours are not wrapped at 24, so two days read as "48:00:00".
std::string AdsManager::AdFreeCountdown(engine::TimeSpan left) {
    if (left <= engine::TimeSpan::Zero()) return "00:00";
    const int64_t totalSeconds = left.Ticks() / engine::TimeSpan::TicksPerSecond;
    const int64_t hours = totalSeconds / 3600;
    const int minutes = static_cast<int>(totalSeconds / 60 % 60);
    const int seconds = static_cast<int>(totalSeconds % 60);
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

bool AdsManager::TestMode() {
    AdsManager* ads = FindInstance();
    return ads && ads->testMode;
}

// ---- networks ----

IAdNetworkHandler* AdsManager::Handler(AdNetwork network) const {
    auto it = _adNetworkHandlers.find(network);
    return it == _adNetworkHandlers.end() ? nullptr : it->second.get();
}

void AdsManager::SetHandler(AdNetwork network, std::unique_ptr<IAdNetworkHandler> handler) {
    _adNetworkHandlers[network] = std::move(handler);
}

// The common gate for using a network: it returns the adapter only when one exists and has
// started, otherwise null. None gives null without a log line, which lets callers pass an unset
// second network without testing for it first.
IAdNetworkHandler* AdsManager::Ready(AdNetwork network, bool logWhenNot) {
    if (network == AdNetwork::None) return nullptr;
    IAdNetworkHandler* handler = Handler(network);
    if (handler && handler->IsInitialized()) return handler;
    if (logWhenNot) engine::Log::Infof("{} is not initialized", AdNetworkName(network));
    return nullptr;
}

// Only the first two entries are used. An empty list gives None for both, and a list of one gives
// None for the second, which turns off the fallback paths.
void AdsManager::ReadNetworkOrder() {
    _currentAdNetwork = _adNetworks.empty() ? AdNetwork::None : _adNetworks[0];
    _secondAdNetwork = _adNetworks.size() < 2 ? AdNetwork::None : _adNetworks[1];
}

void AdsManager::InitializeAdNetworkHandler() {
    if (_networksStarted) return;
    // Set before anything else so that a second call, such as one from the scene listener, cannot
    // start the adapters again.
    _networksStarted = true;
    engine::Log::Infof("AdNetwork -- {}", NetworkList(_adNetworks));
    ReadNetworkOrder();
    // Adapters put in place beforehand (tests) are kept.
    if (!Handler(AdNetwork::AdMob)) SetHandler(AdNetwork::AdMob, std::make_unique<AdMobNetworkHandler>(admobAds, this, this));
    if (!Handler(AdNetwork::AppLovin))
        SetHandler(AdNetwork::AppLovin, std::make_unique<AppLovinAdsNetworkHandler>(appLovinAds, this, this));
    // Both adapters start whatever the order says: app-open ads need AdMob even when it is not
    // first, and a later SetAdData may bring the other network into the order.
    Handler(AdNetwork::AdMob)->Initialize();
    Handler(AdNetwork::AppLovin)->Initialize();
}

// Lays the remote values over the shipped ones. An empty remote id or an empty network list keeps
// what is already there, so partial remote data cannot blank a slot. Only the AdMob rows take
// remote ids. ChangeNetwork comes last because it reads the order set just above.
void AdsManager::SetAdData() {
    const AdRcData& rc = AdsRcData();
    for (auto& row : admobAds.adsIds) {
        const std::string* remote = nullptr;
        switch (row.key) {
            case AdTypeEnum::BannerAd: remote = &rc.bannerId; break;
            case AdTypeEnum::AppOpenAd: remote = &rc.appOpenId; break;
            case AdTypeEnum::Interstitial: remote = &rc.interstitialData.interstitialId; break;
            case AdTypeEnum::BackFillInterstitial: remote = &rc.interstitialData.interstitialBackfillId; break;
            case AdTypeEnum::Rewarded: remote = &rc.rewardedData.rewardedId; break;
            case AdTypeEnum::BackFillRewarded: remote = &rc.rewardedData.rewardedBackfillId; break;
            case AdTypeEnum::None: break;
        }
        if (remote && !remote->empty()) row.androidId = *remote;
    }
    _bannerConfig = adsRcDataScriptable->bannerConfig;
    _interstitialConfig = adsRcDataScriptable->interstitialConfig;
    if (!rc.adNetworks.empty()) _adNetworks = rc.adNetworks;
    ChangeNetwork();
}

// The old banner goes first: DestroyBanner clears isBannerAdShow, and while that flag is set
// LoadAndShowBanner would refuse to load from the new primary network.
void AdsManager::ChangeNetwork() {
    DestroyBanner();
    ReadNetworkOrder();
    LoadAndShowBanner(_currentAdNetwork);
}

// Spreads the first loads of the primary network: interstitial and app-open at once, the banner
// after 1 second, the rewarded ad after 2. With backfill on, the backfill interstitial follows at
// 1 second and the backfill rewarded ad at 3. When another network reports, the second network's
// loads wait for kSecondNetworkDelay.
void AdsManager::OnInitializeComplete(AdNetwork adNetwork, const std::string& result) {
    if (adNetwork == _currentAdNetwork) {
        LoadInterstitialOn(adNetwork);
        After(1.0f, [this, adNetwork] { LoadAndShowBanner(adNetwork); });
        LoadAppOpenAd();
        After(2.0f, [this, adNetwork] { LoadRewardedOn(adNetwork, AdTypeEnum::Rewarded); });
    } else {
        After(kSecondNetworkDelay, [this] { LoadSecondNetworkAd(); });
    }
    engine::Log::Info(result);
}

void AdsManager::OnInitializeFailed(AdNetwork, const std::string& result) { engine::Log::Info(result); }

void AdsManager::LoadSecondNetworkAd() {
    if (_secondAdNetwork == AdNetwork::None) return;
    // Copied so that both loads go to the same network even if the order changes during the wait.
    const AdNetwork second = _secondAdNetwork;
    LoadRewardedOn(second, AdTypeEnum::Rewarded);
    After(1.0f, [this, second] { LoadInterstitialOn(second); });
}

void AdsManager::After(float seconds, AdAction action) {
    // Hosted here: the ad layer lives for the whole process, and a destroyed host drops the wait.
    Delay::Create(this).Wait(seconds, std::move(action));
}

// ---- interstitials ----

void AdsManager::LoadInterstitialOn(AdNetwork network) {
    if (!interstitialAdEnabled) return;
    IAdNetworkHandler* handler = Ready(network, false);
    if (!handler) return;
    handler->LoadInterstitialAd(AdTypeEnum::Interstitial);
    if (!InterstitialData().backFillEnable) return;
    After(1.0f, [this, network] {
        if (IAdNetworkHandler* h = Ready(network, false)) h->LoadInterstitialAd(AdTypeEnum::BackFillInterstitial);
    });
}

// Refills both networks, unlike LoadInterstitialOn, which serves one. The second network gets its
// main slot only, after 2 seconds; the backfill slot belongs to the primary. Either network may be
// unready without stopping the other.
void AdsManager::LoadInterstitialAd() {
    if (!interstitialAdEnabled) return;
    const AdNetwork primary = _currentAdNetwork;
    if (IAdNetworkHandler* handler = Ready(primary, true)) {
        handler->LoadInterstitialAd(AdTypeEnum::Interstitial);
        if (InterstitialData().backFillEnable) {
            After(1.0f, [this, primary] {
                if (IAdNetworkHandler* h = Ready(primary, false)) h->LoadInterstitialAd(AdTypeEnum::BackFillInterstitial);
            });
        }
    }
    const AdNetwork second = _secondAdNetwork;
    if (second == AdNetwork::None) return;
    if (!Ready(second, true)) return;
    After(2.0f, [this, second] {
        if (IAdNetworkHandler* h = Ready(second, false)) h->LoadInterstitialAd(AdTypeEnum::Interstitial);
    });
}

// All four must hold: interstitials enabled, no ad-free time running, the player's wave at or past
// the configured start, and the waiting time over. With a start of 5, wave 4 is refused and wave 5
// passes.
bool AdsManager::InterstitialGatesPass() const {
    return interstitialAdEnabled && !GameData::TemRemoveAd() &&
           GameData::Wave() >= _interstitialConfig.interstitialStartFromLvl && isReadyToShowInterstitial;
}

// Tries the primary network's requested slot, then its backfill slot if enabled, then the
// requested slot on the second network. The first one ready is shown and takes onComplete. When a
// gate is closed or nothing is ready, onComplete is not run, so callers must not hang required
// game steps on it alone.
void AdsManager::ShowInterstitialAd(AdTypeEnum adType, AdAction onComplete) {
    if (!InterstitialGatesPass()) return;
    if (IAdNetworkHandler* primary = Ready(_currentAdNetwork, false)) {
        if (primary->IsInterstitialReady(adType)) {
            primary->ShowInterstitialAd(adType, std::move(onComplete));
            return;
        }
        if (InterstitialData().backFillEnable && primary->IsInterstitialReady(AdTypeEnum::BackFillInterstitial)) {
            primary->ShowInterstitialAd(AdTypeEnum::BackFillInterstitial, std::move(onComplete));
            return;
        }
    }
    if (IAdNetworkHandler* second = Ready(_secondAdNetwork, false); second && second->IsInterstitialReady(adType)) {
        second->ShowInterstitialAd(adType, std::move(onComplete));
        return;
    }
    // Nothing was ready, so a refill is requested for a later call; this call does not show the ad
    // once it arrives.
    After(2.0f, [this] { LoadInterstitialAd(); });
}

// Either flag makes this call skip its ad and clears both, so the next call can show one unless a
// flag has been set again meanwhile.
void AdsManager::ShowInterstitialAfterFirstTime() {
    if (isCompleteEntryInterstitial || isCompleteSplashEntryInterstitial) {
        isCompleteEntryInterstitial = false;
        isCompleteSplashEntryInterstitial = false;
        return;
    }
    ShowInterstitialAd(AdTypeEnum::Interstitial);
}

void AdsManager::ShowEntryBtnInterstitialAd() {
    const ::EntryInterstitial entry = GameManager::EntryInterstitial();
    // Once isShowEntryInterstitial is set, later calls end here. The splash flag is cleared on the
    // way out, so it holds back one press only.
    if (isShowEntryInterstitial || isCompleteSplashEntryInterstitial || !entry.entryBtnInterstitial) {
        isCompleteSplashEntryInterstitial = false;
        return;
    }
    GameManager* manager = GameManager::FindInstance();
    const bool firstLaunch = manager && manager->isFirstTime;
    // Returns before the flags are set, so a first launch does not use up the entry ad.
    if (firstLaunch && !entry.entryInterstitialFirstTimeUser) return;
    ShowInterstitialAd(AdTypeEnum::Interstitial);
    isShowEntryInterstitial = true;
    isCompleteEntryInterstitial = true;
}

// The gates are tested before the loading panel opens, so a player who may not see an ad gets no
// pointless break. ShowInterstitialAd tests them again a second later, because they can close
// during the wait.
void AdsManager::ShowInterstitialAdWithBreak(AdAction onComplete) {
    if (!InterstitialGatesPass()) return;
    if (LoadingPanel* panel = LoadingPanel::Instance()) panel->StartLoadingBreak(false);
    After(1.0f, [this, onComplete = std::move(onComplete)] { ShowInterstitialAd(AdTypeEnum::Interstitial, onComplete); });
}

// ---- rewarded ----

void AdsManager::LoadRewardedOn(AdNetwork network, AdTypeEnum slot) {
    IAdNetworkHandler* handler = Ready(network, true);
    if (!handler) return;
    handler->LoadRewardedAd(slot);
    if (!RewardedData().backFillEnable) return;
    After(1.0f, [this, network] {
        if (IAdNetworkHandler* h = Ready(network, false)) h->LoadRewardedAd(AdTypeEnum::BackFillRewarded);
    });
}

// Loads on the primary network through LoadRewardedOn, which may add the backfill slot, and 2
// seconds later loads the requested slot alone on the second.
void AdsManager::LoadRewardedAd(AdTypeEnum adTypeEnum) {
    LoadRewardedOn(_currentAdNetwork, adTypeEnum);
    const AdNetwork second = _secondAdNetwork;
    if (second == AdNetwork::None || !Ready(second, true)) return;
    After(2.0f, [this, second, adTypeEnum] {
        if (IAdNetworkHandler* h = Ready(second, false)) h->LoadRewardedAd(adTypeEnum);
    });
}

// Prefers an ad already loaded: the requested slot on the primary, then its backfill slot, then
// the requested slot on the second network. If none is ready, the primary loads one and shows it.
// If the primary has not started either, the call ends with a log line and runs neither callback.
void AdsManager::LoadAndShowRewardAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adShowComplete) {
    // OnAdLoaded compares against this slot to decide whether a rewarded load ends the waiting
    // overlay, so it is set before any load can answer.
    _pendingRewardedSlot = adTypeEnum;
    AdNetwork network = AdNetwork::None;
    AdTypeEnum slot = adTypeEnum;
    IAdNetworkHandler* primary = Ready(_currentAdNetwork, false);
    if (primary && primary->IsRewardedReady(adTypeEnum)) {
        network = _currentAdNetwork;
    } else if (primary && RewardedData().backFillEnable && primary->IsRewardedReady(AdTypeEnum::BackFillRewarded)) {
        network = _currentAdNetwork;
        slot = AdTypeEnum::BackFillRewarded;
    } else if (IAdNetworkHandler* second = Ready(_secondAdNetwork, false); second && second->IsRewardedReady(adTypeEnum)) {
        network = _secondAdNetwork;
    }
    if (network != AdNetwork::None) {
        // The network and slot chosen now are kept for the delayed show, so a change of order
        // during the wait cannot send it to an adapter where this ad was not found ready. adLoaded
        // runs just before the show, as it would after a real load.
        After(kRewardedShowDelay, [this, network, slot, adLoaded = std::move(adLoaded), done = std::move(adShowComplete)] {
            if (adLoaded) adLoaded();
            if (IAdNetworkHandler* h = Handler(network)) h->ShowRewardedAd(slot, done);
        });
        return;
    }
    if (!primary) {
        engine::Log::Infof("{} is not initialized", AdNetworkName(_currentAdNetwork));
        return;
    }
    primary->LoadAndShowRewardedAd(adTypeEnum, std::move(adLoaded), {}, std::move(adShowComplete));
}

// Shows only an ad that is already loaded, primary network first, and never starts a load. With
// none ready it does nothing and adShowComplete is not run.
void AdsManager::ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) {
    for (AdNetwork network : {_currentAdNetwork, _secondAdNetwork}) {
        IAdNetworkHandler* handler = Ready(network, false);
        if (handler && handler->IsRewardedReady(adTypeEnum)) {
            handler->ShowRewardedAd(adTypeEnum, std::move(adShowComplete));
            return;
        }
    }
}

// ---- banners ----

void AdsManager::LoadAndShowBanner(AdNetwork network) {
    if (!bannerAdEnabled || isBannerAdShow || GameData::TemRemoveAd()) return;
    if (IAdNetworkHandler* handler = Ready(network, true)) handler->LoadAndShowBannerAd(AdTypeEnum::BannerAd);
}

void AdsManager::DestroyBanner() {
    if (!bannerAdEnabled) return;
    if (isBannerAdShow) {
        isBannerAdShow = false;
        isTempHideBanner = true;
        // Uses the network that reported the banner, which can be the fallback one rather than the
        // first in the order.
        if (IAdNetworkHandler* handler = Handler(_currentBannerAdNetwork)) handler->DestroyBannerAd();
    }
    // Raised after the flags have changed, so a listener that asks BannerHidden gets the new
    // answer.
    UpdateCanvas();
}

void AdsManager::ShowBannerAd() {
    if (!bannerAdEnabled || !isBannerAdShow || GameData::TemRemoveAd()) return;
    isTempHideBanner = false;
    if (IAdNetworkHandler* handler = Handler(_currentBannerAdNetwork)) handler->ShowBannerAd(AdTypeEnum::BannerAd);
    UpdateCanvas();
}

// Keeps isBannerAdShow set, since the banner still exists: ShowBannerAd can bring it back without
// a new load, and scene changes do not request another one.
void AdsManager::HideBanner() {
    if (!isBannerAdShow || GameData::TemRemoveAd()) return;
    isTempHideBanner = true;
    if (IAdNetworkHandler* handler = Handler(_currentBannerAdNetwork)) handler->HideBannerAd(AdTypeEnum::BannerAd);
    UpdateCanvas();
}

// ---- app-open ----

void AdsManager::LoadAppOpenAd() {
    if (!appOpenAdAdEnabled || !adsRcDataScriptable->isShowAppOpen) return;
    if (IAdNetworkHandler* admob = Ready(AdNetwork::AdMob, true)) admob->LoadAppOpened(AdTypeEnum::AppOpenAd);
}

void AdsManager::ShowAppOpenAd() {
    if (!appOpenAdAdEnabled || GameData::TemRemoveAd()) return;
    IAdNetworkHandler* admob = Ready(AdNetwork::AdMob, false);
    if (!admob) {
        engine::Log::Infof("{} is not initialized", AdNetworkName(_currentAdNetwork));
        return;
    }
    admob->ShowAppOpenAd(AdTypeEnum::AppOpenAd);
}

void AdsManager::OnAppStateChanged(engine::services::AppState state) {
    engine::Log::Infof("isShowing {}  isShowingAppOpenAd - {}", _isAdShowing, _isShowingAppOpenAd);
    if (state != engine::services::AppState::Foreground) return;
    engine::Log::Info("game resume");
    GameManager* manager = GameManager::FindInstance();
    if (manager && manager->fromGameActivity) {
        // Cleared on use, so the flag suppresses the app-open ad for one return to the foreground
        // only.
        manager->fromGameActivity = false;
        return;
    }
    // Whatever network shows a full-screen ad, an app-open ad must not cover it.
    const bool fullScreenShowing = _isAdShowing || _isShowingAppOpenAd ||
                                   engine::services::FullScreenAdPresenter::Instance().IsShowing();
    if (fullScreenShowing || !adsRcDataScriptable->isShowAppOpen) return;
    After(kAppOpenDelay, [this] { ShowAppOpenAd(); });
}

void AdsManager::OpenAdInspector() {
    engine::Log::Info("Opening ad Inspector.");
    engine::Log::Info("Ad Inspector failed to open with error: the test build has no ad inspector");
}

void AdsManager::OnNativeAdLoaded(const std::string& result) { engine::Log::Info("NativeAd Loaded - Result: " + result); }
void AdsManager::OnAdFailedToLoad(const std::string& result) { engine::Log::Info("NativeAd LoadFailed - Result: " + result); }
void AdsManager::OnNativeAdClosed(const std::string& result) { engine::Log::Info("NativeAd Closed - Result: " + result); }
void AdsManager::OnNativeAdOpening(const std::string& result) { engine::Log::Info("NativeAd Opening - Result: " + result); }

// ---- events from the adapters ----

void AdsManager::LogEvent(const char* what, AdNetwork network, AdTypeEnum adType, const std::string& result) const {
    engine::Log::Infof("{} - Network: {} Type: {} Result: {}", what, AdNetworkName(network), AdTypeEnumName(adType), result);
}

void AdsManager::StopWaitingOverlay() {
    if (LoadingPanel* panel = LoadingPanel::Instance()) panel->StopLoading(false);
}

void AdsManager::UpdateCanvas() { EventHandler::InvokeUpdateCanvas(); }

void AdsManager::OnAdLoaded(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad Loaded", network, adType, result);
    // Only the rewarded load a screen waits for may end its overlay; a banner refresh must not.
    if (type == AdType::Rewarded && adType == _pendingRewardedSlot) StopWaitingOverlay();
    if (adType != AdTypeEnum::Interstitial) return;
    isCompleteSplashEntryInterstitial = true;
    EventHandler::InvokeCallFunction(5);
}

void AdsManager::OnAdLoadFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad LoadFailed", network, adType, result);
    // Only a failure of the primary moves on to the second network. Without this check a failing
    // second network would ask itself again on every failure and never stop.
    if (network != _currentAdNetwork) return;
    if (adType == AdTypeEnum::BannerAd) {
        LoadAndShowBanner(_secondAdNetwork);
    } else if (adType == AdTypeEnum::Interstitial) {
        LoadInterstitialOn(_secondAdNetwork);
    } else if (type == AdType::Rewarded && _secondAdNetwork != AdNetwork::None) {
        LoadRewardedOn(_secondAdNetwork, adType);
    }
}

void AdsManager::OnAdShowStart(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad ShowStart", network, adType, result);
    if (type == AdType::AppOpen) _isShowingAppOpenAd = true;
    // Set for each kind of ad reported here; OnAdShowFailed and OnAdClose clear it again. While it
    // is set, a return to the foreground shows no app-open ad.
    _isAdShowing = true;
}

void AdsManager::OnAdShow(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) {
    LogEvent("AdShow", network, adType, result);
    if (type != AdType::Banner) {
        // Both networks' full-screen ads block app-open ads until they close.
        _isAdShowing = true;
        StopWaitingOverlay();
        return;
    }
    if (GameData::TemRemoveAd()) {
        // A banner that finished loading after ad-free time began must not stay.
        if (IAdNetworkHandler* handler = Handler(network)) handler->DestroyBannerAd();
        return;
    }
    // A banner is already up and one from outside the second network has arrived, for example the
    // primary's after the second had filled in. The second network's banner is removed so that the
    // two do not overlap.
    if (isBannerAdShow && network != _secondAdNetwork) {
        if (IAdNetworkHandler* second = Handler(_secondAdNetwork)) second->DestroyBannerAd();
    }
    _currentBannerAdNetwork = network;
    isBannerAdShow = true;
    isTempHideBanner = false;
    UpdateCanvas();
}

// Replaces the ad that was just used. For interstitials of either slot, the waiting time also
// restarts from zero, which closes the gate until Update has counted it through again.
void AdsManager::OnAdShowComplete(AdNetwork network, AdType, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad ShowComplete", network, adType, result);
    if (adType == AdTypeEnum::AppOpenAd) {
        LoadAppOpenAd();
    } else if (IsInterstitialSlot(adType)) {
        isReadyToShowInterstitial = false;
        totalTime = 0;
        LoadInterstitialAd();
    } else if (adType == AdTypeEnum::Rewarded) {
        LoadRewardedAd(AdTypeEnum::Rewarded);
    }
}

// Lifts the block on app-open ads, as no close report may follow a failed show. The interstitial
// waiting time is left alone, so a failed show does not cost the player's next chance at one.
void AdsManager::OnAdShowFailed(AdNetwork network, AdType type, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad ShowFailed", network, adType, result);
    _isAdShowing = false;
    if (adType == AdTypeEnum::AppOpenAd) _isShowingAppOpenAd = false;
    if (adType == AdTypeEnum::Interstitial) {
        LoadInterstitialAd();
    } else if (type == AdType::Rewarded && network == _currentAdNetwork) {
        LoadRewardedAd(adType);
    }
}

// Only lifts the showing flags; the reload is done in OnAdShowComplete, so the two reports do not
// both request a new ad.
void AdsManager::OnAdClose(AdNetwork network, AdType, AdTypeEnum adType, const std::string& result) {
    LogEvent("Ad Close", network, adType, result);
    _isAdShowing = false;
    if (adType == AdTypeEnum::AppOpenAd) _isShowingAppOpenAd = false;
}

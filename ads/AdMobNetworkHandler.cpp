/*
 * Loads and shows AdMob ads and reports their progress to the callback handler. Start-up goes from
 * consent to SDK initialisation, and IsInitialized doubles as the place where a failed start is
 * retried. Interstitial and rewarded ads are cached by unit id with a loading flag per unit, while
 * the banner and the app-open ad have one place each. A full-screen ad is loaded, cached, shown
 * and then dropped, so every show needs its own load. Load answers of full-screen ads hold a weak
 * token and do nothing once the handler is gone.
 */
#include "ads/AdMobNetworkHandler.h"

#include <fmt/format.h>

#include "core/Contract.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "platform/engine/Log.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/Consent.h"
#include "platform/services/admob/FullScreenAds.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/net/Reachability.h"

namespace sv = engine::services;

namespace {

constexpr AdNetwork kNetwork = AdNetwork::AdMob;
constexpr const char* kSorrel = "Sorrel";

// Runs send at once and on the spot, so callers may capture locals by reference. Without an
// analytics handler the event is skipped.
template <typename F>
void Analytics(F&& send) {
    if (FirebaseEventHandler* fe = FirebaseEventHandler::FindInstance()) send(*fe);
}

std::string Paid(const char* what, const sv::AdValue& v) {
    return fmt::format("{} paid {} {}.", what, v.valueMicros, v.currencyCode);
}

template <typename Ad>
bool Showable(const std::map<std::string, std::shared_ptr<Ad>>& cache, const std::string& unit) {
    // Uses find so that a question adds no entry to the cache. The null test is needed because a
    // dropped ad leaves its key behind with an empty pointer, and CanShowAd covers an ad that is
    // held but can no longer be shown.
    auto it = cache.find(unit);
    return it != cache.end() && it->second && it->second->CanShowAd();
}

}  // namespace

AdMobNetworkHandler::AdMobNetworkHandler(const AdsPlacements& placements, IAdNetworkCallBackHandler* callBack,
                                         IAdNetworkInitializeHandler* initializeHandler)
    : _adsIds(placements.UnitTable("AdMob")), _callBack(callBack), _initializeHandler(initializeHandler) {
    // Both settings are made before any ad is requested here: ad events are to arrive on the main
    // thread, and the mediated network gets the stored consent answer. The two handler pointers
    // are later used without a null test, so they must be valid for as long as this object reports
    // events.
    sv::MobileAds::Instance().SetRaiseAdEventsOnMainThread(true);
    ApplyConsentMetadata();
}

std::optional<std::string> AdMobNetworkHandler::UnitOf(AdTypeEnum slot, const char* errorPrefix) const {
    auto it = _adsIds.find(slot);
    if (it != _adsIds.end() && !it->second.empty()) return it->second;
    // A slot with no entry and one with an empty id are treated alike. The prefix and slot name
    // form the message, such as "Error loading Rewarded ad : Rewarded (no unit id in the AdMob
    // placements)". Callers must stop when they get nullopt.
    ContractBroken(fmt::format("{}{} (no unit id in the AdMob placements)", errorPrefix, AdTypeEnumName(slot)));
    return std::nullopt;
}

// ---- start-up ----

void AdMobNetworkHandler::ApplyConsentMetadata() {
    // The mediated network hears the player's real answer; no answer yet counts as none given.
    const auto status = sv::ConsentInformation::Instance().Status();
    // NotRequired counts as consent whatever was stored. With any other status the stored answer
    // decides, so Required with an answer of no gives false.
    const bool consent = status == sv::ConsentStatus::NotRequired || _gdprScript.ConsentGiven().value_or(false);
    auto& ads = sv::MobileAds::Instance();
    ads.SetMediationMetaData(kSorrel, "gdpr.consent", consent);
    ads.SetMediationMetaData(kSorrel, "privacy.consent", consent);
}

bool AdMobNetworkHandler::IsInitialized() {
    // A query with a side effect: callers that keep asking also drive the retry. It starts when an
    // earlier attempt failed, nothing is running, no consent form is being gathered and the
    // network is reachable. The flag is cleared before Initialize, so one failure gives one retry;
    // another failure sets it again.
    if (!_firstInit && !_isInitializing && _retryStart && !_gdprScript.IsGathering() && sv::Reachability::IsReachable()) {
        _retryStart = false;
        Initialize();
    }
    return _firstInit;
}

void AdMobNetworkHandler::Initialize() {
    // If ads may already be requested, for instance from an earlier answer, the SDK starts without
    // gathering consent again.
    const bool canRequest = _gdprScript.CanRequestAds();
    engine::Log::Infof("Show Contest - {}", canRequest);
    if (canRequest) {
        StartSdk();
        return;
    }
    engine::Log::Info("Google Mobile Ads gathering consent.");
    // The token is locked inside the callback before any member is touched, because the answer can
    // come after this handler was destroyed. The later load callbacks use the same pattern.
    std::weak_ptr<char> alive = _alive;
    _gdprScript.GatherConsent([this, alive](const std::optional<std::string>& error) {
        if (alive.lock()) OnConsentGathered(error);
    });
}

void AdMobNetworkHandler::OnConsentGathered(const std::optional<std::string>& error) {
    if (error) {
        engine::Log::Warning("Failed to gather consent with error: " + *error);
    } else {
        engine::Log::Infof("Google Mobile Ads consent updated: {}",
                           sv::ConsentStatusName(sv::ConsentInformation::Instance().Status()));
    }
    // The metadata is renewed before StartSdk, so the SDK starts with the new answer. An error
    // does not rule out starting: CanRequestAds is asked in both cases.
    ApplyConsentMetadata();
    if (_gdprScript.CanRequestAds()) {
        StartSdk();
        return;
    }
    // A failed update is tried again later; a form the player dismissed is not.
    if (error) _retryStart = true;
}

void AdMobNetworkHandler::StartSdk() {
    // Both Initialize and OnConsentGathered can lead here, so this guard keeps the SDK from being
    // started again while a start is running or after one succeeded.
    if (_firstInit || _isInitializing) return;
    _isInitializing = true;
    std::weak_ptr<char> alive = _alive;
    sv::MobileAds::Instance().Initialize([this, alive](const std::optional<sv::InitializationStatus>& status) {
        if (!alive.lock()) return;
        _isInitializing = false;
        // No status means the start failed; setting _retryStart lets a later IsInitialized call
        // try again.
        if (!status) {
            _firstInit = false;
            _retryStart = true;
            _initializeHandler->OnInitializeFailed(kNetwork, "Admob Initialization Failed");
            return;
        }
        // Adapters that are not ready are logged and do not hold back the start.
        for (const auto& adapter : status->adapters)
            engine::Log::Infof("Adapter {} is {}", adapter.name, adapter.state == sv::AdapterState::Ready ? "Ready" : "NotReady");
        // Set before the listener is told, so a listener that asks IsInitialized gets true.
        _firstInit = true;
        _initializeHandler->OnInitializeComplete(kNetwork, "Admob Initialization complete");
    });
}

// ---- interstitial ----

bool AdMobNetworkHandler::IsInterstitialReady(AdTypeEnum adTypeEnum) {
    auto it = _adsIds.find(adTypeEnum);
    // Readiness belongs to the unit id, so two slots with the same unit share one cached ad. A
    // slot without an entry is just not ready and is not reported as a broken contract.
    return it != _adsIds.end() && Showable(_interstitialAds, it->second);
}

void AdMobNetworkHandler::LoadInterstitialAd(AdTypeEnum adTypeEnum) {
    const auto unit = UnitOf(adTypeEnum, "Error loading Interstitial ad : ");
    // Nothing is requested without a unit, during a running load of that unit, or while a showable
    // ad is cached. The index operator creates the loading flag as false on first use.
    if (!unit || _interstitialAdLoading[*unit] || Showable(_interstitialAds, *unit)) return;
    _interstitialAdLoading[*unit] = true;
    engine::Log::Info("Loading the interstitial ad.");
    std::weak_ptr<char> alive = _alive;
    sv::InterstitialAd::Load(*unit, {}, [this, alive, slot = adTypeEnum, u = *unit](
                                            std::shared_ptr<sv::InterstitialAd> ad, std::optional<sv::LoadAdError> error) {
        if (!alive.lock()) return;
        // Cleared before anyone hears the result, so a listener that reacts to a failure by
        // loading again is not turned away. A missing ad without an error is handled as a failure
        // too.
        _interstitialAdLoading[u] = false;
        if (error || !ad) {
            const std::string why = error ? error->message : "no ad";
            _callBack->OnAdLoadFailed(kNetwork, AdType::Interstitial, slot,
                                      fmt::format("Admob Interstitial ad failed to load an ad with error :{} ", why));
            Analytics([](FirebaseEventHandler& fe) { fe.AdsFailedToLoad(FeAdType::Interstitial); });
            return;
        }
        // Cached first: whoever hears the load may show it at once.
        _interstitialAds[u] = ad;
        _callBack->OnAdLoaded(kNetwork, AdType::Interstitial, slot,
                              fmt::format("Interstitial ad loaded with response : {}", ad->GetResponseInfo().ToString()));
        Analytics([](FirebaseEventHandler& fe) { fe.AdsLoaded(FeAdType::Interstitial); });
    });
}

// Destroys the ad and empties its entry but keeps the key. A second call for the same unit finds
// the null pointer and does nothing.
void AdMobNetworkHandler::DropInterstitial(const std::string& unit) {
    auto it = _interstitialAds.find(unit);
    if (it == _interstitialAds.end() || !it->second) return;
    it->second->Destroy();
    it->second.reset();
}

void AdMobNetworkHandler::ShowInterstitialAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) {
    if (!IsInterstitialReady(adTypeEnum)) {
        // When nothing is ready this starts a load for a later show. adShowComplete is not kept
        // for that ad and is not called.
        LoadInterstitialAd(adTypeEnum);
        return;
    }
    const std::string unit = _adsIds[adTypeEnum];
    std::shared_ptr<sv::InterstitialAd> ad = _interstitialAds[unit];
    _adType = adTypeEnum;
    _callBack->OnAdShowStart(kNetwork, AdType::Interstitial, adTypeEnum, "Interstitial ad start showing.");
    // The ad owns its handlers, so a shared pointer to it inside one of them would be a cycle that
    // keeps it alive. The weak pointer avoids this, and the response info is passed as null if the
    // ad is already gone.
    std::weak_ptr<sv::InterstitialAd> weak = ad;
    const AdTypeEnum slot = adTypeEnum;
    // Assigned, not added: each ad has one set of handlers however often it is asked to show.
    ad->OnAdPaid = [weak, unit](const sv::AdValue& v) {
        engine::Log::Info(Paid("Interstitial ad", v));
        auto shown = weak.lock();
        Analytics([&](FirebaseEventHandler& fe) {
            fe.TrackAd("InterstitialAd", &v, unit, shown ? &shown->GetResponseInfo() : nullptr);
            fe.AdsPaid(FeAdType::Interstitial, &v);
        });
    };
    ad->OnAdImpressionRecorded = [] {
        engine::Log::Info("Interstitial ad recorded an impression.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsImpressionRecorded(FeAdType::Interstitial); });
    };
    ad->OnAdClicked = [] {
        engine::Log::Info("Interstitial ad was clicked.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsClicked(FeAdType::Interstitial); });
    };
    ad->OnAdFullScreenContentOpened = [this, slot] {
        _callBack->OnAdShow(kNetwork, AdType::Interstitial, slot, "Interstitial ad full screen content opened.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsOpened(FeAdType::Interstitial); });
    };
    ad->OnAdFullScreenContentClosed = [this, slot, unit, done = std::move(adShowComplete)] {
        // Dropped first, so that done or a listener can load the next ad for this unit from within
        // its call. Then come done, OnAdShowComplete and OnAdClose, in that order.
        DropInterstitial(unit);
        if (done) done();
        const char* text = "Interstitial ad full screen content closed.";
        _callBack->OnAdShowComplete(kNetwork, AdType::Interstitial, slot, text);
        Analytics([](FirebaseEventHandler& fe) {
            fe.IntAdsViewed();
            fe.InterstitialAdsWatched();
        });
        _callBack->OnAdClose(kNetwork, AdType::Interstitial, slot, text);
        _adType = AdTypeEnum::None;
        Analytics([](FirebaseEventHandler& fe) { fe.AdsClosed(FeAdType::Interstitial); });
    };
    ad->OnAdFullScreenContentFailed = [this, slot, unit](const sv::AdError& error) {
        // A failed show also uses up the ad. The caller's adShowComplete is not run on this path;
        // the listener hears OnAdShowFailed instead.
        DropInterstitial(unit);
        _callBack->OnAdShowFailed(
            kNetwork, AdType::Interstitial, slot,
            fmt::format("Interstitial ad failed to open full screen content with error :{} ", error.message));
        _adType = AdTypeEnum::None;
        Analytics([](FirebaseEventHandler& fe) { fe.AdsFailedToDisplay(FeAdType::Interstitial); });
    };
    ad->Show();
}

// ---- rewarded ----

bool AdMobNetworkHandler::IsRewardedReady(AdTypeEnum adTypeEnum) {
    auto it = _adsIds.find(adTypeEnum);
    return it != _adsIds.end() && Showable(_rewardAds, it->second);
}

void AdMobNetworkHandler::LoadRewardedAd(AdTypeEnum adTypeEnum) {
    const auto unit = UnitOf(adTypeEnum, "Error loading Rewarded ad : ");
    if (!unit || _rewardAdLoading[*unit] || Showable(_rewardAds, *unit)) return;
    // A plain preload: no callbacks are passed, and the false keeps the ad in the cache until
    // someone asks to show it.
    RequestRewarded(adTypeEnum, *unit, {}, {}, {}, false);
}

void AdMobNetworkHandler::LoadAndShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adLoaded, AdAction adLoadFailed,
                                                AdAction adShowComplete) {
    const auto unit = UnitOf(adTypeEnum, "Error loading Rewarded ad : ");
    if (!unit) {
        // With no unit id there will be no load, so the failure callback is run here to let the
        // caller stop waiting.
        if (adLoadFailed) adLoadFailed();
        return;
    }
    // While this unit is loading, the request is ignored and none of its three callbacks is
    // called.
    if (_rewardAdLoading[*unit]) return;
    // A cached ad is thrown away, so the ad shown by this call is the one it requests.
    DropRewarded(*unit);
    RequestRewarded(adTypeEnum, *unit, std::move(adLoaded), std::move(adLoadFailed), std::move(adShowComplete), true);
}

void AdMobNetworkHandler::RequestRewarded(AdTypeEnum slot, const std::string& unit, AdAction loaded, AdAction failed,
                                          AdAction done, bool showWhenLoaded) {
    _rewardAdLoading[unit] = true;
    std::weak_ptr<char> alive = _alive;
    // The shared load path of preload and load-and-show. The callbacks are captured by value
    // because the answer comes after this function has returned.
    sv::RewardedAd::Load(unit, {}, [=, this](std::shared_ptr<sv::RewardedAd> ad, std::optional<sv::LoadAdError> error) {
        if (!alive.lock()) return;
        _rewardAdLoading[unit] = false;
        if (error || !ad) {
            if (failed) failed();
            const std::string why = error ? error->message : "no ad";
            _callBack->OnAdLoadFailed(kNetwork, AdType::Rewarded, slot,
                                      fmt::format("Admob Rewarded ad failed to load an ad with error : {}", why));
            Analytics([](FirebaseEventHandler& fe) { fe.AdsFailedToLoad(FeAdType::Rewarded); });
            return;
        }
        _rewardAds[unit] = ad;
        _callBack->OnAdLoaded(kNetwork, AdType::Rewarded, slot,
                              fmt::format("Admob Rewarded ad loaded with response : {}", ad->GetResponseInfo().ToString()));
        Analytics([](FirebaseEventHandler& fe) { fe.AdsLoaded(FeAdType::Rewarded); });
        if (!showWhenLoaded) return;
        // Asked again because a listener of OnAdLoaded may already have used the ad. If it is
        // still ready the show is started before loaded runs; if not, loaded still runs but done
        // does not.
        if (IsRewardedReady(slot)) ShowRewarded(slot, done);
        if (loaded) loaded();
    });
}

void AdMobNetworkHandler::DropRewarded(const std::string& unit) {
    auto it = _rewardAds.find(unit);
    if (it == _rewardAds.end() || !it->second) return;
    it->second->Destroy();
    it->second.reset();
}

void AdMobNetworkHandler::ShowRewardedAd(AdTypeEnum adTypeEnum, AdAction adShowComplete) {
    if (!IsRewardedReady(adTypeEnum)) {
        // As with interstitials, a show without a ready ad becomes a preload, and adShowComplete
        // is not called.
        LoadRewardedAd(adTypeEnum);
        return;
    }
    ShowRewarded(adTypeEnum, std::move(adShowComplete));
}

void AdMobNetworkHandler::ShowRewarded(AdTypeEnum slot, AdAction done) {
    // The caller must have checked IsRewardedReady, as both callers do; otherwise the pointer
    // taken from the cache could be null.
    const std::string unit = _adsIds[slot];
    std::shared_ptr<sv::RewardedAd> ad = _rewardAds[unit];
    _adType = slot;
    _callBack->OnAdShowStart(kNetwork, AdType::Rewarded, slot, "Rewarded ad start showing.");
    // What this one show reported: its paid value and whether the reward was earned.
    struct ShowState {
        std::optional<sv::AdValue> paid;
        bool earned = false;
    };
    // Payment, reward and closing arrive as separate events, so they share this record through a
    // shared pointer. A new one for each show keeps an earlier reward from counting again.
    auto state = std::make_shared<ShowState>();
    std::weak_ptr<sv::RewardedAd> weak = ad;
    ad->OnAdPaid = [state, weak, unit](const sv::AdValue& v) {
        engine::Log::Info(Paid("Rewarded ad", v));
        state->paid = v;
        auto shown = weak.lock();
        Analytics([&](FirebaseEventHandler& fe) {
            fe.TrackAd("RewardAd", &v, unit, shown ? &shown->GetResponseInfo() : nullptr);
            fe.AdsPaid(FeAdType::Rewarded, &v);
        });
    };
    ad->OnAdImpressionRecorded = [] {
        engine::Log::Info("Rewarded ad recorded an impression.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsImpressionRecorded(FeAdType::Rewarded); });
    };
    ad->OnAdClicked = [] {
        engine::Log::Info("Rewarded ad was clicked.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsClicked(FeAdType::Rewarded); });
    };
    ad->OnAdFullScreenContentOpened = [this, slot] {
        _callBack->OnAdShow(kNetwork, AdType::Rewarded, slot, "Rewarded ad full screen content opened.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsOpened(FeAdType::Rewarded); });
    };
    ad->OnAdFullScreenContentClosed = [this, slot, unit, state, done] {
        Analytics([&](FirebaseEventHandler& fe) {
            // The completion event with its value is sent only if the ad reported a payment; the
            // watched and closed events are sent in either case.
            if (state->paid) fe.RewardedAdComplete(&*state->paid, unit);
            fe.RewardedAdsWatched();
            fe.AdsClosed(FeAdType::Rewarded);
        });
        // A used ad always leaves the cache, so the next preload brings a fresh one.
        DropRewarded(unit);
        // done is the reward, so it runs just when the reward callback of Show set earned before
        // the ad closed. Closing early still reports OnAdShowComplete and OnAdClose, which
        // therefore do not prove that a reward was earned.
        if (state->earned && done) done();
        if (!state->earned) engine::Log::Info("Rewarded ad closed before the reward; nothing is given.");
        const char* text = "Rewarded ad full screen content closed.";
        _callBack->OnAdShowComplete(kNetwork, AdType::Rewarded, slot, text);
        _callBack->OnAdClose(kNetwork, AdType::Rewarded, slot, text);
        _adType = AdTypeEnum::None;
    };
    ad->OnAdFullScreenContentFailed = [this, slot, unit](const sv::AdError& error) {
        // The ad is dropped and done is not run, so a failed show gives no reward.
        DropRewarded(unit);
        _callBack->OnAdShowFailed(
            kNetwork, AdType::Rewarded, slot,
            fmt::format("Rewarded ad failed to open full screen content with error : {}", error.message));
        _adType = AdTypeEnum::None;
        Analytics([](FirebaseEventHandler& fe) { fe.AdsFailedToDisplay(FeAdType::Rewarded); });
    };
    ad->Show([state](const sv::Reward& reward) {
        engine::Log::Infof("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.type, reward.amount);
        // The reward is only noted here and is given when the ad closes, after the ad has left the
        // cache.
        state->earned = true;
    });
}

// ---- banner ----

void AdMobNetworkHandler::LoadAndShowBannerAd(AdTypeEnum) {
    // There is one banner, whatever slot is passed. The first call creates and loads it, a call
    // during the load does nothing, and a call after it shows the existing view again.
    if (_isBannerLoading) return;
    if (_bannerView) {
        _bannerView->Show();
        return;
    }
    const auto unit = UnitOf(AdTypeEnum::BannerAd, "Error loading Banner ad : ");
    if (!unit) return;
    engine::Log::Info("Creating banner view");
    _bannerView = sv::BannerView::Create(*unit, sv::AdSize::AnchoredAdaptive(sv::AdSize::FullWidth), sv::AdPosition::Bottom);
    // Set before LoadAd, which is called at the end once all handlers are in place, so no event of
    // the load can come too early to be heard.
    _isBannerLoading = true;
    std::weak_ptr<sv::BannerView> weak = _bannerView;
    _bannerView->OnBannerAdLoaded = [this, weak] {
        _isBannerLoading = false;
        auto view = weak.lock();
        const std::string text =
            fmt::format("Banner view loaded an ad with response : {}", view ? view->GetResponseInfo().ToString() : "");
        // A banner appears without a separate show call once it has loaded, so shown and loaded
        // are reported together.
        _callBack->OnAdShow(kNetwork, AdType::Banner, AdTypeEnum::BannerAd, text);
        _callBack->OnAdLoaded(kNetwork, AdType::Banner, AdTypeEnum::BannerAd, text);
        Analytics([](FirebaseEventHandler& fe) { fe.AdsLoaded(FeAdType::Banner); });
    };
    _bannerView->OnBannerAdLoadFailed = [this](const sv::LoadAdError& error) {
        _isBannerLoading = false;
        _callBack->OnAdLoadFailed(kNetwork, AdType::Banner, AdTypeEnum::BannerAd,
                                  fmt::format("Banner view failed to load an ad with error :{}", error.message));
        Analytics([](FirebaseEventHandler& fe) { fe.AdsFailedToLoad(FeAdType::Banner); });
    };
    _bannerView->OnAdPaid = [weak, unit = *unit](const sv::AdValue& v) {
        engine::Log::Info(Paid("Banner view", v));
        auto view = weak.lock();
        Analytics([&](FirebaseEventHandler& fe) {
            fe.TrackAd("BannerAd", &v, unit, view ? &view->GetResponseInfo() : nullptr);
            fe.AdsPaid(FeAdType::Banner, &v);
        });
    };
    _bannerView->OnAdImpressionRecorded = [] {
        engine::Log::Info("Banner view recorded an impression.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsImpressionRecorded(FeAdType::Banner); });
    };
    _bannerView->OnAdClicked = [] {
        engine::Log::Info("Banner view was clicked.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsClicked(FeAdType::Banner); });
    };
    _bannerView->OnAdFullScreenContentOpened = [] {
        engine::Log::Info("Banner view full screen content opened.");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsOpened(FeAdType::Banner); });
    };
    _bannerView->OnAdFullScreenContentClosed = [this] {
        _callBack->OnAdClose(kNetwork, AdType::Banner, AdTypeEnum::BannerAd, "Banner view full screen content closed");
        Analytics([](FirebaseEventHandler& fe) { fe.AdsClosed(FeAdType::Banner); });
    };
    engine::Log::Info("Loading banner ad.");
    _bannerView->LoadAd({});
}

void AdMobNetworkHandler::HideBannerAd(AdTypeEnum) {
    if (_bannerView) _bannerView->Hide();
}

void AdMobNetworkHandler::ShowBannerAd(AdTypeEnum) {
    if (_bannerView) _bannerView->Show();
}

void AdMobNetworkHandler::DestroyBannerAd() {
    engine::Log::Info("Destroying banner ad.");
    if (_bannerView) _bannerView->Destroy();
    // With the pointer empty, the next LoadAndShowBannerAd creates a new view, and hiding or
    // showing in between does nothing.
    _bannerView.reset();
    // The destroyed view will never answer, so its load is over too.
    _isBannerLoading = false;
}

// ---- app-open ----

void AdMobNetworkHandler::DropAppOpen() {
    if (_appOpen) _appOpen->Destroy();
    _appOpen.reset();
}

void AdMobNetworkHandler::LoadAppOpened(AdTypeEnum) {
    // A showable ad is kept. Anything else is destroyed even if a load is already running, and the
    // loading flag then prevents a second request. The slot argument is not used, since there is
    // one app-open ad.
    if (_appOpen && _appOpen->CanShowAd()) return;
    DropAppOpen();
    if (_isAppOpenLoading) return;
    const auto unit = UnitOf(AdTypeEnum::AppOpenAd, "Error loading AppOpen ad : ");
    if (!unit) return;
    _isAppOpenLoading = true;
    std::weak_ptr<char> alive = _alive;
    sv::AppOpenAd::Load(*unit, {}, [this, alive](std::shared_ptr<sv::AppOpenAd> ad, std::optional<sv::LoadAdError> error) {
        if (!alive.lock()) return;
        // Cleared before the result is examined, so a later call can request again after success
        // or failure alike.
        _isAppOpenLoading = false;
        if (error || !ad) {
            const std::string why = error ? error->message : "no ad";
            _callBack->OnAdLoadFailed(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd,
                                      fmt::format("app open ad failed to load an ad with error : {}", why));
            return;
        }
        // Stored before OnAdLoaded, so a listener can show the ad from within that call.
        _appOpen = ad;
        _callBack->OnAdLoaded(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd,
                              fmt::format("App open ad loaded with response : {}", ad->GetResponseInfo().ToString()));
    });
}

void AdMobNetworkHandler::ShowAppOpenAd(AdTypeEnum) {
    if (!_appOpen || !_appOpen->CanShowAd()) {
        // An ad that can no longer show is replaced, not kept.
        LoadAppOpened(AdTypeEnum::AppOpenAd);
        return;
    }
    // The click, impression and payment events of app-open ads are logged and not passed to
    // analytics.
    _appOpen->OnAdClicked = [] { engine::Log::Info("App open ad was clicked."); };
    _appOpen->OnAdImpressionRecorded = [] { engine::Log::Info("App open ad recorded an impression."); };
    _appOpen->OnAdPaid = [](const sv::AdValue& v) { engine::Log::Info(Paid("App open ad", v)); };
    _appOpen->OnAdFullScreenContentOpened = [this] {
        _callBack->OnAdShow(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd, "App open ad full screen content opened");
    };
    _appOpen->OnAdFullScreenContentClosed = [this] {
        // Dropped before the listeners are told, so a LoadAppOpened call from one of them requests
        // a new ad.
        DropAppOpen();
        const char* text = "App open ad full screen content closed.";
        _callBack->OnAdShowComplete(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd, text);
        _callBack->OnAdClose(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd, text);
    };
    _appOpen->OnAdFullScreenContentFailed = [this](const sv::AdError& error) {
        _callBack->OnAdShowFailed(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd,
                                  fmt::format("App open ad failed to open full screen content with error : {}", error.message));
        DropAppOpen();
    };
    // The listener hears of the start before Show is called, so OnAdShowStart precedes the opened,
    // closed or failed events that the show brings.
    _callBack->OnAdShowStart(kNetwork, AdType::AppOpen, AdTypeEnum::AppOpenAd, "App Open ad start showing.");
    _appOpen->Show();
}

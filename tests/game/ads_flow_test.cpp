// The ad layer end to end in the headless game over the ad stand-ins: start-up through both
// networks, consent, rewarded ads paid only when earned, interstitials, banners, and the
// ad-free time earned in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "ads/IAPMenu.h"
#include "ads/RemoveAdsMenu.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/startup/Loading.h"
#include "core/timing/Timer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/Services.h"
#include "platform/services/admob/Consent.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/applovin/MaxSdk.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/net/Reachability.h"
#include "tests/support/Harness.h"

namespace {

namespace sv = engine::services;
using sv::CallScript;

sv::FullScreenAdPresenter& Presenter() { return sv::FullScreenAdPresenter::Instance(); }

size_t AdMobRequests() { return sv::MobileAds::Instance().Requests().size(); }
size_t MaxRequests() { return sv::MaxSdk::Instance().Requests().size(); }

// Matches by name alone, whatever else the event carries and whenever in the run it was sent.
bool SentEvent(const std::string& name) {
    for (const auto& e : sv::Analytics::Instance().Events())
        if (e.name == name) return true;
    return false;
}

// The names are fixed and nothing here deletes the pictures, so they remain after the run until
// the next one writes over them.
std::string Shot(const std::string& name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Starts no game by itself: a test picks its settings and boots through Boot or BootToHome, since
// some have to script a service before the first frames run.
class AdsFlowTest : public ::testing::Test {
protected:
    AdsFlowTest() {
        // Capture begins before the game is built, so lines logged during the boot can be checked.
        // The clear drops what an earlier test in the same process left behind.
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
    }
    ~AdsFlowTest() override {
        // The game goes first, so that what it logs while shutting down still falls into the
        // capture.
        h_.reset();
        engine::Log::StopCapture();
    }

    // make_unique builds the new game before the assignment drops the old one. A test that boots
    // more than once therefore resets h_ first, so that two games are not alive together.
    void Boot(harness::Config config = {}) { h_ = std::make_unique<harness::Harness>(config); }
    // Boots and waits for the home scene; the game time it became active at.
    double BootToHome(harness::Config config = {}) {
        Boot(config);
        EXPECT_TRUE(h_->StepUntil([&] { return h_->activeScene() == 1; }, 10));
        return engine::Time::time();
    }
    // For use while a booted game holds an AdsManager, since the result is dereferenced at once.
    AdsManager& ads() { return *AdsManager::FindInstance(); }
    // There is no current ad between shows, so the pointer is tested before its kind is read. An
    // ad of another kind does not end the wait.
    bool StepUntilShowing(sv::FullScreenAdKind kind, double limit) {
        return h_->StepUntil([kind] { return Presenter().Current() && Presenter().Current()->kind == kind; }, limit);
    }

    std::unique_ptr<harness::Harness> h_;
};

TEST_F(AdsFlowTest, AnOnlineStartReachesHomeThroughTheNetworksAndTheEntryInterstitialWait) {
    const double home = BootToHome();
    // Step 5 (an interstitial loaded) ended the wait, not the 7-s bar.
    EXPECT_EQ(Loading::Value, 5);
    EXPECT_LT(home, 7.0);
    EXPECT_TRUE(engine::Log::Contains("Admob Initialization complete"));
    EXPECT_TRUE(engine::Log::Contains("Ad Loaded - Network: AdMob Type: Interstitial"));
    EXPECT_EQ(ads().currentAdNetwork(), AdNetwork::AdMob);
    // The banner of the primary comes a second after its start and stays across the scene load.
    h_->Step(2);
    EXPECT_TRUE(ads().isBannerAdShow);
    EXPECT_FALSE(ads().isTempHideBanner);
    ASSERT_TRUE(Presenter().Banner());
    EXPECT_EQ(Presenter().Banner()->network, "AdMob");
    // The secondary network preloads 8 s after its own start.
    h_->Step(10);
    EXPECT_TRUE(engine::Log::Contains("Ad Loaded - Network: AppLovin Type: Rewarded"));
}

// The remote settings never answer, so the start-up chain stops short of step 4 and the time cap
// alone brings the game home. The networks still have to start from there.
TEST_F(AdsFlowTest, HomeReachedByTheTimeCapStillStartsTheNetworks) {
    harness::Config config;
    // Holds the boot back, because the fetch has to be scripted before start-up asks for it; the
    // test then boots the host itself.
    config.boot = false;
    Boot(config);
    sv::Services::Get().Script().Set("remoteConfig", "fetch", CallScript::Never());
    h_->host().Boot(nullptr);
    ASSERT_TRUE(h_->StepUntil([&] { return h_->activeScene() == 1; }, 10));
    EXPECT_GT(engine::Time::time(), 7.0);  // step 4 never ran
    EXPECT_FALSE(engine::Log::Contains("calling 4 func"));
    ASSERT_TRUE(h_->StepUntil([] { return engine::Log::Contains("Admob Initialization complete"); }, 3));
    h_->Step(2);
    EXPECT_TRUE(ads().isBannerAdShow);
}

TEST_F(AdsFlowTest, AnOfflineStartAsksForNoAdAndStartsTheNetworksOnceOnline) {
    harness::Config offline;
    offline.offline = true;
    const double home = BootToHome(offline);
    // Offline there is no ad to wait for, so home has to come well before the 7 s cap.
    EXPECT_LT(home, 4.0);
    // Twelve seconds outlast both the banner's delay of 1 s and the secondary network's 8 s, so a
    // request made in spite of being offline would have been counted.
    h_->Step(12);
    EXPECT_EQ(AdMobRequests(), 0u);
    EXPECT_EQ(MaxRequests(), 0u);
    EXPECT_TRUE(ads().isTempHideBanner);
    // Either no banner or a hidden one will do, hence the test for null before visible is read.
    EXPECT_FALSE(Presenter().Banner() && Presenter().Banner()->visible);

    // Back online, the next request starts consent and the SDK again.
    sv::Reachability::SetReachable(true);
    ads().LoadRewardedAd(AdTypeEnum::Rewarded);
    ASSERT_TRUE(h_->StepUntil([] { return engine::Log::Contains("Admob Initialization complete"); }, 5));
    h_->Step(3);
    EXPECT_GT(AdMobRequests(), 0u);
}

// The form holds back both networks until a button is pressed. A refusal is an answer too: the SDK
// starts and ads are requested, with the refusal passed on to the mediated network.
TEST_F(AdsFlowTest, TheConsentFormIsAScreenAndNothingIsRequestedBeforeItIsAnswered) {
    harness::Config config;
    config.consentAnswer = "";  // the form waits for a tap
    config.render = true;
    BootToHome(config);
    h_->Step(2);
    auto& consent = sv::ConsentInformation::Instance();
    ASSERT_TRUE(consent.IsFormShowing());
    engine::GameObject* form = h_->Find("AdOverlay/Consent");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->activeInHierarchy());
    EXPECT_EQ(h_->Find("AdOverlay/Consent/Panel/Title")->GetComponent<engine::Text>()->text(), "Your privacy");
    ASSERT_TRUE(h_->Screenshot(Shot("torvane_consent.png")));
    // Longer than the 8 s after which the secondary network would preload, so zero requests mean
    // that the form held it back.
    h_->Step(10);
    EXPECT_EQ(AdMobRequests(), 0u);
    EXPECT_EQ(MaxRequests(), 0u);  // the consent state holds for both networks

    ASSERT_TRUE(h_->Tap("AdOverlay/Consent/Panel/DoNotConsent"));
    EXPECT_FALSE(consent.IsFormShowing());
    EXPECT_EQ(consent.ConsentGiven(), false);
    ASSERT_TRUE(h_->StepUntil([] { return engine::Log::Contains("Admob Initialization complete"); }, 3));
    // The mediated network hears the real answer, not consent for everyone.
    EXPECT_EQ(sv::MobileAds::Instance().MediationMetaData("Sorrel", "gdpr.consent"), false);
    EXPECT_EQ(sv::MobileAds::Instance().MediationMetaData("Sorrel", "privacy.consent"), false);
    h_->Step(3);
    EXPECT_GT(AdMobRequests(), 0u);
}

// Leaving the form with the back key is no answer, so neither network may start. The load requests
// that follow must not bring the form up a second time.
TEST_F(AdsFlowTest, ADismissedConsentFormStartsNoNetworkAndIsNotAskedAgainInTheLaunch) {
    harness::Config config;
    config.consentAnswer = "";
    BootToHome(config);
    ASSERT_TRUE(h_->StepUntil([] { return sv::ConsentInformation::Instance().IsFormShowing(); }, 3));
    h_->PressBack();
    EXPECT_FALSE(sv::ConsentInformation::Instance().IsFormShowing());
    // Each request is a fresh reason to ask for consent, and the 2 s after it leave time for a
    // form or a network request to appear.
    for (int i = 0; i < 3; ++i) {
        ads().LoadRewardedAd(AdTypeEnum::Rewarded);
        h_->Step(2);
    }
    EXPECT_FALSE(sv::ConsentInformation::Instance().IsFormShowing());
    EXPECT_EQ(AdMobRequests(), 0u);
    EXPECT_EQ(MaxRequests(), 0u);
}

// The reward of a rewarded request, per network and per way the ad ends.
TEST_F(AdsFlowTest, ARewardIsPaidOnceAndOnlyWhenTheNetworkReportsItEarned) {
    // outcome says how the ad ends, and paid how often the reward callback must have run, both
    // right after the ad and 5 s later.
    struct Case {
        const char* name;
        bool appLovinPrimary;
        enum { Earned, ClosedEarly, NoFill } outcome;
        int paid;
    };
    const Case cases[] = {
        {"AdMob earned", false, Case::Earned, 1},
        {"AdMob closed early", false, Case::ClosedEarly, 0},
        {"AdMob no fill anywhere", false, Case::NoFill, 0},
        {"AppLovin earned", true, Case::Earned, 1},
        {"AppLovin closed early", true, Case::ClosedEarly, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Booted without BootToHome, so that the no-fill script can go in between the boot and the
        // steps to the home scene.
        Boot();
        if (c.outcome == Case::NoFill) {
            sv::Services::Get().Script().Merge({{"admob", {{"fill", false}}}, {"max", {{"fill", false}}}});
        }
        ASSERT_TRUE(h_->StepUntil([&] { return h_->activeScene() == 1; }, 10));
        if (c.appLovinPrimary) {
            // The first entry is the primary network. The order is changed in the live settings
            // and takes effect through SetAdData.
            ads().adsRcDataScriptable->rcData.adNetworks = {AdNetwork::AppLovin, AdNetwork::AdMob};
            ads().SetAdData();
        }
        h_->Step(10);  // both networks started
        ads().LoadRewardedAd(AdTypeEnum::Rewarded);  // as the home screen does
        h_->Step(3);
        int paid = 0, loaded = 0;
        ads().LoadAndShowRewardAd(AdTypeEnum::Rewarded, [&] { ++loaded; }, [&] { ++paid; });
        if (c.outcome == Case::NoFill) {
            // Neither network fills, so the request has to run out without a show; paid is checked
            // together with the other cases below.
            h_->Step(10);
            EXPECT_FALSE(Presenter().IsShowing());
        } else {
            ASSERT_TRUE(StepUntilShowing(sv::FullScreenAdKind::Rewarded, 4));
            EXPECT_EQ(loaded, 1);  // just before the show
            EXPECT_EQ(Presenter().Current()->network, c.appLovinPrimary ? "AppLovin" : "AdMob");
            if (c.outcome == Case::ClosedEarly) {
                h_->Step(1);
                EXPECT_TRUE(Presenter().Close());
            }
            // Long enough for a watched ad to finish its countdown and close by itself; the ad
            // closed early is already gone.
            ASSERT_TRUE(h_->StepUntil([] { return !Presenter().IsShowing(); }, 8));
            h_->Step(1);
        }
        EXPECT_EQ(paid, c.paid);
        if (!c.appLovinPrimary && c.outcome != Case::NoFill) {
            // AdMob's ad life cycle reaches analytics (AppLovin sends none).
            for (const char* event : {"Rewarded_Ad_Loaded", "Rewarded_Ad_Opened", "Rewarded_Ad_Closed"})
                EXPECT_TRUE(SentEvent(event)) << event;
        }
        // The next preload follows a completed show; a later reward never pays this request again.
        h_->Step(5);
        EXPECT_EQ(paid, c.paid);
        // Ends the game while paid and loaded still exist, as its ad layer may hold callbacks that
        // refer to them, and before the next pass boots another.
        h_.reset();
    }
}

// Follows the interstitial gate through one full cycle: a skipped first request, a show that shuts
// the gate on closing, a request refused during the cool-down, and a show once the interval has
// passed.
TEST_F(AdsFlowTest, ATestInterstitialShowsOverTheHomeSceneAndTheCoolDownHoldsTheNext) {
    harness::Config config;
    config.render = true;
    GameData::set_Wave(5);
    BootToHome(config);
    // Set again, so that wave 5 holds from here on even if start-up replaced the value set before
    // the boot.
    GameData::set_Wave(5);
    h_->Step(3);
    ads().ShowInterstitialAfterFirstTime();  // the first one after a load is skipped
    h_->Step(0.5);
    EXPECT_FALSE(Presenter().IsShowing());
    bool closed = false;
    ads().ShowInterstitialAd(AdTypeEnum::Interstitial, [&] { closed = true; });
    ASSERT_TRUE(StepUntilShowing(sv::FullScreenAdKind::Interstitial, 2));
    h_->Step(0.5);
    ASSERT_TRUE(h_->Screenshot(Shot("torvane_home_interstitial.png")));
    ASSERT_TRUE(h_->StepUntil([] { return !Presenter().IsShowing(); }, 4));
    h_->Step(0.2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads().isReadyToShowInterstitial);

    // Within the cool-down nothing shows (the fresh load of the closed slot is ready by now).
    h_->Step(3);
    ads().ShowInterstitialAd(AdTypeEnum::Interstitial);
    h_->Step(1);
    EXPECT_FALSE(Presenter().IsShowing());
    // The remote interval (40 s) of scaled time re-opens the gate.
    EXPECT_EQ(ads().interstitialShowTime, 40.0f);
    // Together with the 0.2 s, 3 s and 1 s stepped since the ad closed this makes 41.2 s, just
    // over the 40 s interval.
    h_->Step(37);
    EXPECT_TRUE(ads().isReadyToShowInterstitial);
    ads().ShowInterstitialAd(AdTypeEnum::Interstitial);
    EXPECT_TRUE(StepUntilShowing(sv::FullScreenAdKind::Interstitial, 2));
}

TEST_F(AdsFlowTest, TheBannerStripShowsInARunAndAdFreeTimeRemovesIt) {
    harness::Config config;
    config.render = true;
    BootToHome(config);
    h_->Step(2);
    GameManager::Instance()->LoadNormalMode();
    ASSERT_TRUE(h_->StepUntil([&] { return h_->activeScene() == 2; }, 3));
    h_->Step(2.5);
    ASSERT_TRUE(Presenter().Banner());
    EXPECT_TRUE(Presenter().Banner()->visible);
    EXPECT_FALSE(ads().isTempHideBanner);
    ASSERT_TRUE(h_->Screenshot(Shot("torvane_run_banner.png")));

    // Granted directly and not through the store, since the effect on the banner is what matters
    // here. Ten minutes far outlast the few seconds stepped below, so the banner has to stay away
    // across the reload too.
    AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(10));
    h_->Step(0.2);
    EXPECT_FALSE(Presenter().Banner() && Presenter().Banner()->visible);
    EXPECT_TRUE(ads().isTempHideBanner);
    // A scene load during the ad-free time brings no banner back.
    engine::SceneManager::ReloadActive();
    h_->Step(3);
    EXPECT_FALSE(Presenter().Banner() && Presenter().Banner()->visible);
}

TEST_F(AdsFlowTest, TheThirdRewardedAdFromTheStoreGrantsTwentyMinutesWithoutAds) {
    harness::Config config;
    config.render = true;
    BootToHome(config);
    h_->Step(12);
    ASSERT_TRUE(ads().isBannerAdShow);
    // A countdown of 1 s lets each of the three ads finish within the 4 s waits of the loop.
    Presenter().Timing().rewardedCountdown = 1.0;
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    ASSERT_NE(popups, nullptr);
    popups->OpenMenu(MenuType::IAP);
    h_->Step(0.3);
    auto* store = dynamic_cast<IAPMenu*>(popups->GetMenu(MenuType::IAP));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->remainingAdTxt->text(), "x3");

    // The first ad is started from the store panel. The progress dialog then lies on top of it, so
    // the second and third are started from the dialog's own button.
    const char* watch[] = {"MenuControllerDdl/IAPMenu/Panel/RemoveAds/RemoveAdByAdBg1/RemoveAdByAd",
                           "MenuControllerDdl/RemoveAdsMenu/Panel/WatchAdsBtn",
                           "MenuControllerDdl/RemoveAdsMenu/Panel/WatchAdsBtn"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(h_->Tap(watch[i]));
        ASSERT_TRUE(StepUntilShowing(sv::FullScreenAdKind::Rewarded, 4));
        ASSERT_TRUE(h_->StepUntil([] { return !Presenter().IsShowing(); }, 4));
        h_->Step(1);
        // The counter runs down from 3: after the first ad it is 2 and the label reads x2, after
        // the second 1 and x1. The third ad sets it back to 3, which is checked after the loop.
        if (i < 2) {
            EXPECT_EQ(GameData::RemoveAdCount(), 2 - i);
            EXPECT_EQ(popups->Type(), MenuType::RemoveAd);
            EXPECT_EQ(store->remainingAdTxt->text(), "x" + std::to_string(2 - i));
        }
        if (i == 0) ASSERT_TRUE(h_->Screenshot(Shot("torvane_remove_ads.png")));
    }
    EXPECT_EQ(GameData::RemoveAdCount(), 3);
    EXPECT_EQ(popups->Type(), MenuType::Congratulation);  // in place of the progress dialog
    // The store lies below and the congratulation on top. A third entry would mean that the
    // progress dialog had been left open underneath.
    EXPECT_EQ(popups->Stack().size(), 2u);
    EXPECT_TRUE(GameData::TemRemoveAd());
    EXPECT_FALSE(ads().isBannerAdShow);
    EXPECT_FALSE(Presenter().Banner() && Presenter().Banner()->visible);
    const engine::TimeSpan left = Timer::RemindingTimeSpan("RemoveAdTime");
    // A little time has passed since the grant, so somewhat less than 20 minutes is left; 19.9
    // minutes allows for 6 s.
    EXPECT_GT(left, engine::TimeSpan::FromMinutes(19.9));
    EXPECT_LE(left, engine::TimeSpan::FromMinutes(20));

    // Back on the store: the countdown, and its watch button does nothing now.
    while (popups->Type() != MenuType::IAP && popups->Type() != MenuType::None) popups->CloseMenu(true);
    // The loop stops at the store or, if that was closed as well, at an empty stack. In the second
    // case the store is opened again, so it is on top either way.
    if (popups->Type() != MenuType::IAP) popups->OpenMenu(MenuType::IAP);
    h_->Step(0.5);
    EXPECT_TRUE(store->removeAdByAdBg2->activeSelf());
    EXPECT_FALSE(store->removeAdByAdBg1->activeSelf());
    // Less than a minute has gone by since the grant, so the minutes shown are 19.
    EXPECT_EQ(store->remainingTimeTxt->text().substr(0, 3), "19:");
    ASSERT_TRUE(h_->Screenshot(Shot("torvane_store_adfree.png")));
    // Called directly, because the watch button sits under the background that is hidden now.
    store->WatchAd();
    h_->Step(3);
    // No pending offer means that the call left no request behind that could show an ad later.
    EXPECT_FALSE(store->offer().pending());
    EXPECT_FALSE(Presenter().IsShowing());

    // The deadline passes while the panel is open: the watch button is back within a frame.
    Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddSeconds(-1));
    h_->StepFrames(1);
    EXPECT_TRUE(store->removeAdByAdBg1->activeSelf());
    EXPECT_FALSE(store->removeAdByAdBg2->activeSelf());
}

}  // namespace

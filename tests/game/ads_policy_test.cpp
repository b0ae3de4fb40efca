// The ad policy over recording fake adapters and stepped game time: the interstitial gates,
// the fallback order, rewarded requests, banners, app-open ads and the adapters' events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardedOffer.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "core/ui/LoadingPanel.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/AppState.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr AdTypeEnum kMain = AdTypeEnum::Interstitial;
constexpr AdTypeEnum kBackfill = AdTypeEnum::BackFillInterstitial;

// Builds the text under which the fake records a call, so one comparison checks both the operation
// and the slot.
std::string Call(const char* op, AdTypeEnum slot) { return FakeAdNetwork::Call(op, slot); }

class AdsPolicyTest : public GameFixture {
protected:
    // The order matters: the manager needs its first frame before its settings are changed, and
    // both fakes are in place before the handler is initialised. Wave 5 lies above the start wave
    // of 3, so a test begins with the wave gate open.
    AdsPolicyTest() {
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        StepFrames(1);  // Start: the asset's settings are copied
        admob = FakeAdNetwork::Install(AdNetwork::AdMob, ads);
        applovin = FakeAdNetwork::Install(AdNetwork::AppLovin, ads);
        SetStartWave(3, /*backfill=*/true);
        ads->InitializeAdNetworkHandler();
        GameData::set_Wave(5);
    }
    // Writing the settings is not enough; SetAdData makes the manager take them up. Both backfill
    // switches move together here. SetAdData can also start loads, so a test that checks load
    // calls afterwards must let them run out and then call Clear.
    void SetStartWave(int wave, bool backfill) {
        ads->adsRcDataScriptable->interstitialConfig.interstitialStartFromLvl = wave;
        ads->adsRcDataScriptable->rcData.interstitialData.backFillEnable = backfill;
        ads->adsRcDataScriptable->rcData.rewardedData.backFillEnable = backfill;
        ads->SetAdData();
    }
    // Both states are raised back to back with no game time between them, so the manager sees a
    // full leave and return within one call.
    static void ReturnToTheGame() {
        auto& notifier = engine::services::AppStateNotifier::Instance();
        notifier.Raise(engine::services::AppState::Background);
        notifier.Raise(engine::services::AppState::Foreground);
    }
    // Ten minutes is far longer than the few seconds these tests step, so the ad-free time cannot
    // run out halfway through one.
    void StartAdFreeTime() { Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddMinutes(10)); }
    // Forgets only the recorded calls. Ready slots, the initialized flag and the stored callbacks
    // stay as they were, so a loop over cases must set those itself.
    void Clear() {
        admob->calls.clear();
        applovin->calls.clear();
    }

    AdsManager* ads = nullptr;
    FakeAdNetwork* admob = nullptr;
    FakeAdNetwork* applovin = nullptr;
};

// Each closed row shuts exactly one gate and leaves the others open, so a failure points at that
// gate. The open row uses wave 3, equal to the start wave, which pins the limit as inclusive: 3
// shows and 2 does not.
TEST_F(AdsPolicyTest, InterstitialGates) {
    struct Case {
        const char* name;
        bool enabled;
        bool adFree;
        int wave;
        bool coolingDown;
        bool shows;
    };
    const Case cases[] = {
        {"every gate open", true, false, 3, false, true},
        {"interstitials switched off", false, false, 5, false, false},
        {"ad-free time", true, true, 5, false, false},
        {"wave below the start wave", true, false, 2, false, false},
        {"within the cool-down", true, false, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A deadline ten minutes in the past stands for no ad-free time. It is written for each
        // row, so the row with ad-free time cannot affect the rows after it.
        Timer::SetNextTime("RemoveAdTime", engine::Clock::Now().AddMinutes(c.adFree ? 10 : -10));
        ads->interstitialAdEnabled = c.enabled;
        // The same manager serves the whole loop, so the cool-down flag and its counted time are
        // both set anew for each row.
        ads->isReadyToShowInterstitial = !c.coolingDown;
        ads->totalTime = 0;
        GameData::set_Wave(c.wave);
        admob->interstitialReady = {kMain};
        Clear();
        bool completed = false;
        ads->ShowInterstitialAd(kMain, [&] { completed = true; });
        // Longer than the 2 s after which a request that found no ad reloads the networks, so a
        // reload wrongly started by a closed gate would be on record by now.
        Step(2.5);
        EXPECT_EQ(admob->Called(Call("ShowInterstitialAd", kMain)), c.shows);
        // A gate that holds the ad back triggers no reload either.
        EXPECT_FALSE(admob->Called(Call("LoadInterstitialAd", kMain)));
        // The completion belongs to the network: it runs when the fake reports the ad finished,
        // not when the ad is requested. Rows without a show hand the fake no completion to run.
        if (c.shows) {
            admob->interstitialDone();
            EXPECT_TRUE(completed);
        }
    }
}

// The order is the primary's main slot, then its backfill slot if backfill is on, then the
// secondary's main slot. In the third row the primary holds only a backfill ad while backfill is
// off, so the secondary shows although the primary has something ready.
TEST_F(AdsPolicyTest, InterstitialFallbackOrder) {
    struct Case {
        const char* name;
        bool primaryInitialized;
        std::set<AdTypeEnum> primaryReady;
        bool backfill;
        bool secondaryReady;
        const char* network;  // who shows, or nullptr
        AdTypeEnum slot;
    };
    const Case cases[] = {
        {"primary main slot", true, {kMain, kBackfill}, true, true, "AdMob", kMain},
        {"primary backfill slot", true, {kBackfill}, true, true, "AdMob", kBackfill},
        {"backfill off: secondary", true, {kBackfill}, false, true, "AppLovin", kMain},
        {"primary not started: secondary", false, {kMain}, true, true, "AppLovin", kMain},
        {"nothing ready anywhere", true, {}, true, false, nullptr, kMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStartWave(3, c.backfill);
        // A network that has not started is passed over even with an ad ready, as in the fourth
        // row, where AdMob's main slot is filled but AppLovin shows.
        admob->initialized = c.primaryInitialized;
        admob->interstitialReady = c.primaryReady;
        applovin->interstitialReady.clear();
        if (c.secondaryReady) applovin->interstitialReady.insert(kMain);
        Step(3);  // the loads of SetAdData's network change are done
        Clear();
        bool completed = false;
        ads->ShowInterstitialAd(kMain, [&] { completed = true; });
        // Both networks are checked in each row, so a request that showed an ad on the two of them
        // at once would fail too. In the last row neither may show.
        const bool admobShowed = admob->Called(Call("ShowInterstitialAd", c.slot));
        const bool applovinShowed = applovin->Called(Call("ShowInterstitialAd", c.slot));
        EXPECT_EQ(admobShowed, c.network && std::string(c.network) == "AdMob");
        EXPECT_EQ(applovinShowed, c.network && std::string(c.network) == "AppLovin");
        if (c.network) continue;
        // Nothing shown: the completion never runs, and all networks reload 2 s later.
        Step(1.9);
        EXPECT_FALSE(admob->Called(Call("LoadInterstitialAd", kMain)));
        // 1.9 s and 0.2 s add up to 2.1 s, just past the 2 s delay. The primary's main slot is
        // checked here; the other slots get until 5.1 s.
        Step(0.2);
        EXPECT_TRUE(admob->Called(Call("LoadInterstitialAd", kMain)));
        Step(3);
        EXPECT_TRUE(admob->Called(Call("LoadInterstitialAd", kBackfill)));
        EXPECT_TRUE(applovin->Called(Call("LoadInterstitialAd", kMain)));
        EXPECT_FALSE(completed);
        admob->initialized = true;
    }
}

// The interval is set to 20 s and probed on both sides: at 19.5 s the gate is still closed, at
// 20.1 s it is open. The completion is reported straight to the manager, as an adapter would do
// it.
TEST_F(AdsPolicyTest, ACompletedInterstitialClosesTheGateForTheIntervalAndReloads) {
    ads->interstitialShowTime = 20;
    admob->interstitialReady = {kMain};
    ads->ShowInterstitialAd(kMain);
    ads->OnAdShowComplete(AdNetwork::AdMob, AdType::Interstitial, kMain, "closed");
    EXPECT_TRUE(admob->Called(Call("LoadInterstitialAd", kMain)));
    // An ad is made ready again so that only the cool-down can hold back the request at 19.5 s.
    admob->interstitialReady = {kMain};
    Clear();
    Step(19.5);
    ads->ShowInterstitialAd(kMain);
    EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
    Step(0.6);
    ads->ShowInterstitialAd(kMain);
    EXPECT_TRUE(admob->Called(Call("ShowInterstitialAd", kMain)));
}

// A load report arms a skip that the first call uses up, so the second call shows the ad. The
// report comes from AppLovin while AdMob shows, so the skip does not depend on which network
// loaded.
TEST_F(AdsPolicyTest, TheFirstMenuClosingAndEntryInterstitialAfterALoadIsSkipped) {
    admob->interstitialReady = {kMain};
    ads->OnAdLoaded(AdNetwork::AppLovin, AdType::Interstitial, kMain, "loaded");
    ads->ShowInterstitialAfterFirstTime();
    EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
    EXPECT_FALSE(ads->isCompleteSplashEntryInterstitial);
    ads->ShowInterstitialAfterFirstTime();
    EXPECT_TRUE(admob->Called(Call("ShowInterstitialAd", kMain)));
}

// The button's interstitial is for returning players, and for a first launch only if the remote
// settings include first-time users. The last two rows differ in that setting alone.
TEST_F(AdsPolicyTest, TheEntryButtonInterstitialIsTriedOncePerLaunch) {
    struct Case {
        const char* name;
        bool firstLaunch;
        bool firstTimeUsers;
        bool tried;
    };
    for (const Case& c : {Case{"returning player", false, false, true}, Case{"first launch", true, false, false},
                          Case{"first launch, first-time users too", true, true, true}}) {
        SCOPED_TRACE(c.name);
        auto* manager = GameManager::Instance();
        manager->rcScriptable = std::make_shared<RcScriptable>();
        manager->rcScriptable->entryInterstitial = {true, c.firstTimeUsers};
        manager->isFirstTime = c.firstLaunch;
        // These flags live as long as the manager, so without the reset the try made in the first
        // row would still count in the second.
        ads->isShowEntryInterstitial = false;
        ads->isCompleteEntryInterstitial = false;
        ads->isCompleteSplashEntryInterstitial = false;
        // The gates let nothing through; the try still counts.
        GameData::set_Wave(1);
        // Wave 1 is below the start wave of 3, so no ad can appear, yet the flag must record the
        // try. Wave 5 and a ready ad then remove every other reason for the second press to show
        // nothing.
        ads->ShowEntryBtnInterstitialAd();
        EXPECT_EQ(ads->isShowEntryInterstitial, c.tried);
        GameData::set_Wave(5);
        admob->interstitialReady = {kMain};
        Clear();
        ads->ShowEntryBtnInterstitialAd();
        // Binds only the rows where the try was made; for the untried row the condition is false
        // whatever the second press does.
        EXPECT_FALSE(c.tried && admob->Called(Call("ShowInterstitialAd", kMain)));
        // Closing the menu the entry button opened shows no second one.
        if (c.tried) {
            ads->ShowInterstitialAfterFirstTime();
            EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
        }
    }
}

// A ready ad is looked for in the primary's rewarded slot, then its backfill slot, then the
// secondary. A found ad is shown after 2 s, with the loaded callback run by then; if there is
// none, the primary is asked at once to load and show.
TEST_F(AdsPolicyTest, RewardedRequestsShowAReadyAdAfterTwoSecondsOrLoadAndShowOnThePrimary) {
    struct Case {
        const char* name;
        std::set<AdTypeEnum> primaryReady;
        bool secondaryReady;
        const char* shownBy;
        AdTypeEnum slot;
    };
    const Case cases[] = {
        {"primary ready", {AdTypeEnum::Rewarded}, true, "AdMob", AdTypeEnum::Rewarded},
        {"primary backfill ready", {AdTypeEnum::BackFillRewarded}, true, "AdMob", AdTypeEnum::BackFillRewarded},
        {"secondary ready", {}, true, "AppLovin", AdTypeEnum::Rewarded},
        {"nothing ready", {}, false, nullptr, AdTypeEnum::Rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        admob->rewardedReady = c.primaryReady;
        applovin->rewardedReady.clear();
        if (c.secondaryReady) applovin->rewardedReady.insert(AdTypeEnum::Rewarded);
        Clear();
        int loaded = 0, paid = 0;
        ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, [&] { ++loaded; }, [&] { ++paid; });
        // No time is stepped before this check, because the load-and-show request must go out
        // within the call itself. The fake then plays both callbacks by hand.
        if (!c.shownBy) {
            EXPECT_TRUE(admob->Called(Call("LoadAndShowRewardedAd", AdTypeEnum::Rewarded)));
            admob->rewardedLoaded();
            admob->rewardedDone();
            EXPECT_EQ(loaded, 1);
            EXPECT_EQ(paid, 1);
            continue;
        }
        FakeAdNetwork* shower = std::string(c.shownBy) == "AdMob" ? admob : applovin;
        Step(1.9);
        EXPECT_EQ(loaded, 0);
        EXPECT_FALSE(shower->Called(Call("ShowRewardedAd", c.slot)));
        Step(0.2);
        EXPECT_EQ(loaded, 1);
        ASSERT_TRUE(shower->Called(Call("ShowRewardedAd", c.slot)));
        // Payment hangs on the network's completion alone; showing the ad has so far raised only
        // the loaded count.
        shower->rewardedDone();
        EXPECT_EQ(paid, 1);
    }
}

// The overlay ends only for a report that matches both the ad type and the slot that was
// requested. The backfill rewarded report is the closest miss: right type, wrong slot.
TEST_F(AdsPolicyTest, OnlyTheRewardedLoadAScreenWaitsForEndsItsWaitingOverlay) {
    engine::GameObject* host = engine::GameObject::Create("LoadingPanel");
    // The manager is never handed this panel, so creating the component is enough for its reports
    // to reach it.
    auto* panel = host->AddComponent<LoadingPanel>();
    panel->loading = engine::Ref<engine::GameObject>(engine::GameObject::Create("Loading", host->transform()));
    panel->StartLoading(false);
    ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, {});
    ads->OnAdLoaded(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "banner refresh");
    ads->OnAdShow(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "banner refresh");
    ads->OnAdLoaded(AdNetwork::AdMob, AdType::Interstitial, kMain, "interstitial");
    ads->OnAdLoaded(AdNetwork::AdMob, AdType::Rewarded, AdTypeEnum::BackFillRewarded, "another slot");
    EXPECT_TRUE(panel->isActive());
    ads->OnAdLoaded(AdNetwork::AdMob, AdType::Rewarded, AdTypeEnum::Rewarded, "the requested slot");
    EXPECT_FALSE(panel->isActive());
}

TEST_F(AdsPolicyTest, AdFreeTimeStopsInterstitialsBannersAndAppOpenAdsButNotRewardedAdsOrLoads) {
    StartAdFreeTime();
    admob->interstitialReady = {kMain};
    admob->rewardedReady = {AdTypeEnum::Rewarded};
    ads->adsRcDataScriptable->isShowAppOpen = true;
    Clear();
    ads->ShowInterstitialAd(kMain);
    ads->OnInitializeComplete(AdNetwork::AdMob, "started");  // loads, banner after 1 s, app-open load
    ReturnToTheGame();
    int paid = 0;
    ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, [&] { ++paid; });
    // Covers the 1 s wait before the banner and the 2 s wait before the rewarded ad, so a banner
    // missing from the record was really held back.
    Step(3);
    EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
    EXPECT_FALSE(admob->Called(Call("LoadAndShowBannerAd", AdTypeEnum::BannerAd)));
    EXPECT_FALSE(admob->Called(Call("ShowAppOpenAd", AdTypeEnum::AppOpenAd)));
    EXPECT_TRUE(admob->Called(Call("LoadInterstitialAd", kMain)));
    EXPECT_TRUE(admob->Called(Call("LoadRewardedAd", AdTypeEnum::Rewarded)));
    ASSERT_TRUE(admob->Called(Call("ShowRewardedAd", AdTypeEnum::Rewarded)));
    admob->rewardedDone();
    EXPECT_EQ(paid, 1);

    // A banner that finishes loading inside the ad-free time goes at once.
    ads->OnAdShow(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "late banner");
    // Removing a banner is recorded with the slot None, so expectations on it must use None and
    // not BannerAd.
    EXPECT_TRUE(admob->Called(Call("DestroyBannerAd", AdTypeEnum::None)));
    EXPECT_FALSE(ads->isBannerAdShow);
    EXPECT_TRUE(ads->isTempHideBanner);
}

TEST_F(AdsPolicyTest, AppOpenAdsOnReturning) {
    ads->adsRcDataScriptable->isShowAppOpen = true;
    // Returns the running total, as the record is not cleared in this test. A result equal to the
    // previous one therefore means that this return showed no app-open ad.
    auto foreground = [&] {
        ReturnToTheGame();
        Step(0.5);
        return admob->Count(Call("ShowAppOpenAd", AdTypeEnum::AppOpenAd));
    };
    EXPECT_EQ(foreground(), 1);
    // Back from the web-game activity: exactly one is skipped.
    GameManager::Instance()->fromGameActivity = true;
    // The flag is used up by one return: the total stays at 1 here and rises to 2 on the next
    // return without the test touching the flag.
    EXPECT_EQ(foreground(), 1);
    EXPECT_EQ(foreground(), 2);
    // A full-screen ad of either network blocks it until it closes.
    ads->OnAdShow(AdNetwork::AppLovin, AdType::Rewarded, AdTypeEnum::Rewarded, "opened");
    EXPECT_EQ(foreground(), 2);
    ads->OnAdClose(AdNetwork::AppLovin, AdType::Rewarded, AdTypeEnum::Rewarded, "closed");
    EXPECT_EQ(foreground(), 3);
    // A failed app-open show does not block the next one.
    ads->OnAdShowStart(AdNetwork::AdMob, AdType::AppOpen, AdTypeEnum::AppOpenAd, "start");
    // The start report has no matching close, so the failure report alone must lift the block.
    ads->OnAdShowFailed(AdNetwork::AdMob, AdType::AppOpen, AdTypeEnum::AppOpenAd, "failed");
    EXPECT_EQ(foreground(), 4);
}

TEST_F(AdsPolicyTest, BannersFollowTheNetworkThatShowsThem) {
    int canvasUpdates = 0;
    // The handler writes to a local of this test, so it must be removed under the same key before
    // the test returns; a later UpdateCanvas would otherwise write to a dead variable.
    EventHandler::UpdateCanvas.Add(this, [&] { ++canvasUpdates; });
    ads->OnAdShow(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "loaded");
    EXPECT_TRUE(ads->isBannerAdShow);
    EXPECT_FALSE(ads->isTempHideBanner);
    // A refresh by the network already showing it keeps it on screen.
    ads->OnAdShow(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "refresh");
    EXPECT_TRUE(ads->isBannerAdShow);
    EXPECT_TRUE(applovin->Called(Call("DestroyBannerAd", AdTypeEnum::None)));  // the secondary's banner goes
    // Also makes the later check after DestroyBanner meaningful: up to here the primary has no
    // removal on record.
    EXPECT_FALSE(admob->Called(Call("DestroyBannerAd", AdTypeEnum::None)));
    ads->HideBanner();
    EXPECT_TRUE(ads->isTempHideBanner);
    EXPECT_TRUE(admob->Called(Call("HideBannerAd", AdTypeEnum::BannerAd)));
    ads->ShowBannerAd();
    EXPECT_FALSE(ads->isTempHideBanner);
    ads->DestroyBanner();
    EXPECT_TRUE(admob->Called(Call("DestroyBannerAd", AdTypeEnum::None)));
    EXPECT_TRUE(ads->isTempHideBanner);
    EXPECT_EQ(canvasUpdates, 5);  // each report, the hide, the show and the removal
    EventHandler::UpdateCanvas.Remove(this);
}

// Only failures of the primary move on, so a failing secondary cannot send the request back and
// start a loop. A failed backfill interstitial is merely logged, while a failed backfill rewarded
// ad does move, keeping its slot.
TEST_F(AdsPolicyTest, PrimaryLoadFailuresMoveToTheSecondaryOnce) {
    struct Case {
        AdNetwork from;
        AdType type;
        AdTypeEnum slot;
        const char* secondaryCall;  // nullptr: only logged
        AdTypeEnum secondarySlot;
    };
    const Case cases[] = {
        {AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "LoadAndShowBannerAd", AdTypeEnum::BannerAd},
        {AdNetwork::AdMob, AdType::Interstitial, kMain, "LoadInterstitialAd", kMain},
        {AdNetwork::AdMob, AdType::Interstitial, kBackfill, nullptr, kBackfill},
        {AdNetwork::AdMob, AdType::Rewarded, AdTypeEnum::BackFillRewarded, "LoadRewardedAd", AdTypeEnum::BackFillRewarded},
        {AdNetwork::AppLovin, AdType::Rewarded, AdTypeEnum::Rewarded, nullptr, AdTypeEnum::Rewarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdTypeEnumName(c.slot)) + " from " + std::string(AdNetworkName(c.from)));
        Clear();
        ads->OnAdLoadFailed(c.from, c.type, c.slot, "no fill");
        if (c.secondaryCall) {
            EXPECT_EQ(applovin->calls.front(), Call(c.secondaryCall, c.secondarySlot));
        } else {
            EXPECT_TRUE(applovin->calls.empty());
        }
        // The network that failed is not asked again by the failure report itself.
        EXPECT_TRUE(admob->calls.empty());
    }
}

// The first entry becomes the primary and the second the secondary; a missing second reads as None
// and a third is ignored. An entry keeps its place even when no adapter exists for it, as Sorrel
// does.
TEST_F(AdsPolicyTest, RemoteNetworkOrdersOfAnyLength) {
    struct Case {
        const char* name;
        std::vector<AdNetwork> order;
        AdNetwork primary;
        AdNetwork secondary;
    };
    const Case cases[] = {
        {"AppLovin first", {AdNetwork::AppLovin, AdNetwork::AdMob}, AdNetwork::AppLovin, AdNetwork::AdMob},
        {"one network", {AdNetwork::AppLovin}, AdNetwork::AppLovin, AdNetwork::None},
        {"a network without an adapter", {AdNetwork::Sorrel, AdNetwork::AdMob}, AdNetwork::Sorrel, AdNetwork::AdMob},
        {"three networks", {AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::Facebook}, AdNetwork::AdMob, AdNetwork::AppLovin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->adsRcDataScriptable->rcData.adNetworks = c.order;
        ads->SetAdData();
        EXPECT_EQ(ads->currentAdNetwork(), c.primary);
        EXPECT_EQ(ads->secondAdNetwork(), c.secondary);
        // Every request path copes: nothing is asked of a network without an adapter.
        admob->interstitialReady = {kMain};
        ads->ShowInterstitialAd(kMain);
        ads->LoadRewardedAd(AdTypeEnum::Rewarded);
        ads->LoadAndShowRewardAd(AdTypeEnum::Rewarded, {}, {});
        ads->OnAdLoadFailed(c.primary, AdType::Banner, AdTypeEnum::BannerAd, "failed");
        // Lets the delayed reloads and shows run under this order before the next row changes it.
        // These requests have no expectations of their own; the point is that they finish without
        // a crash.
        Step(3);
    }
}

}  // namespace

namespace {

TEST_F(AdsPolicyTest, ARewardedOfferPaysAtMostOnceAndNothingAfterItEnded) {
    engine::GameObject* host = engine::GameObject::Create("LoadingPanel");
    auto* panel = host->AddComponent<LoadingPanel>();
    panel->loading = engine::Ref<engine::GameObject>(engine::GameObject::Create("Loading", host->transform()));
    int paid = 0;
    auto offer = std::make_unique<RewardedOffer>();
    // A completion delivered twice pays once; a second request while one is pending is refused.
    ASSERT_TRUE(offer->Request([&] { ++paid; }));
    EXPECT_TRUE(panel->isActive());
    // Adding 100 would make a wrongly accepted second request stand out from a double payment in
    // the count.
    EXPECT_FALSE(offer->Request([&] { paid += 100; }));
    // The callback is copied, so the test can call it again whatever becomes of the fake's own
    // member.
    AdAction done = admob->rewardedDone;
    done();
    done();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(offer->pending());

    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case ends[] = {
        {"offer cancelled (screen closed, refused)", [&] { offer->Cancel(); }},
        {"waiting overlay timed out", [&] { Step(LoadingPanel::kTimeoutSeconds + 0.1f); }},
        {"offer destroyed", [&] { offer.reset(); }},
    };
    for (const Case& c : ends) {
        SCOPED_TRACE(c.name);
        // A row placed after the one that destroys the offer needs a new one. The other endings
        // must leave the same offer free for another request, which the assertion below checks.
        if (!offer) offer = std::make_unique<RewardedOffer>();
        paid = 0;
        ASSERT_TRUE(offer->Request([&] { ++paid; }));
        // No ad is marked ready, so the request goes straight to load-and-show and the fake
        // already holds the completion. The copy is called after the ending, when the offer may no
        // longer exist, and must then do nothing.
        AdAction late = admob->rewardedDone;
        c.end();
        late();
        EXPECT_EQ(paid, 0);
    }
}

TEST(AdContractTest, SlotsAndNetworksReadAsTheirNumbers) {
    using JsonRead::Json;
    const auto placements = Json::parse(R"({"adsIds": [{"key": 25, "androidId": "a"}, {"key": 26, "androidId": "b"},
                                                        {"key": 27, "androidId": "c"}, {"key": 27, "androidId": "d"}]})")
                                .get<AdsPlacements>();
    // Writing keeps the row order and even the repeated key 27, and an absent iosId comes out as
    // an empty string. Duplicates are settled only when the unit table is built.
    EXPECT_EQ(Json(placements).dump(), R"({"adsIds":[{"key":25,"androidId":"a","iosId":""},{"key":26,"androidId":"b","iosId":""},)"
                                       R"({"key":27,"androidId":"c","iosId":""},{"key":27,"androidId":"d","iosId":""}]})");
    const auto table = placements.UnitTable("test");
    EXPECT_EQ(table.at(AdTypeEnum::BackFillRewarded), "a");
    EXPECT_EQ(table.at(AdTypeEnum::Rewarded), "c");  // a repeated slot keeps its first row
    // A number that is no known slot makes the whole parse fail instead of dropping that one row.
    EXPECT_THROW(Json::parse(R"({"adsIds": [{"key": 24}]})").get<AdsPlacements>(), std::invalid_argument);

    const auto rc = Json::parse(R"({"adNetworks": [4, 1]})").get<AdRcData>();
    // The numbers map to networks in the order given, 4 to AppLovin and 1 to AdMob. That order
    // matters, since it decides which network is primary.
    EXPECT_EQ(rc.adNetworks, (std::vector<AdNetwork>{AdNetwork::AppLovin, AdNetwork::AdMob}));
}

}  // namespace

namespace {

TEST_F(AdsPolicyTest, TheBreakOverlayPrecedesTheInterstitialOnlyWhenTheGatesLetItThrough) {
    engine::GameObject* host = engine::GameObject::Create("LoadingPanel");
    auto* panel = host->AddComponent<LoadingPanel>();
    panel->loadingBreak = engine::Ref<engine::GameObject>(engine::GameObject::Create("Break", host->transform()));
    admob->interstitialReady = {kMain};
    GameData::set_Wave(1);
    ads->ShowInterstitialAdWithBreak();
    // Longer than the 1 s break, so an interstitial merely delayed by the overlay would have been
    // recorded.
    Step(1.5);
    EXPECT_FALSE(panel->isActive());
    EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
    GameData::set_Wave(5);
    ads->ShowInterstitialAdWithBreak();
    EXPECT_TRUE(panel->isActive());
    // The overlay is up at once and the ad follows after 1 s: not yet at 0.9 s, shown by 1.1 s.
    Step(0.9);
    EXPECT_FALSE(admob->Called(Call("ShowInterstitialAd", kMain)));
    Step(0.2);
    EXPECT_TRUE(admob->Called(Call("ShowInterstitialAd", kMain)));
}

TEST_F(AdsPolicyTest, AdFreeGrantsExtendTheLaterDeadlineAndCountdownsShowHours) {
    // No time is stepped in this test, so this value stays the current time and deadlines can be
    // compared exactly.
    const engine::DateTime now = engine::Clock::Now();
    ads->OnAdShow(AdNetwork::AdMob, AdType::Banner, AdTypeEnum::BannerAd, "on screen");
    AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(20));
    EXPECT_EQ(Timer::NextTime("RemoveAdTime"), now.AddMinutes(20));
    EXPECT_TRUE(admob->Called(Call("DestroyBannerAd", AdTypeEnum::None)));
    // A grant during ad-free time adds to it instead of replacing a later deadline.
    Timer::SetNextTime("RemoveAdTime", now.AddHours(2));
    // The grant is added to the later of now and the stored deadline: two hours left plus 20
    // minutes gives 2 h 20 min, while a deadline three days old gives just 15 minutes from now.
    AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(20));
    EXPECT_EQ(Timer::NextTime("RemoveAdTime"), now.AddHours(2).AddMinutes(20));
    // A deadline long past counts from now.
    Timer::SetNextTime("RemoveAdTime", now.AddDays(-3));
    AdsManager::GrantAdFreeTime(engine::TimeSpan::FromMinutes(15));
    EXPECT_EQ(Timer::NextTime("RemoveAdTime"), now.AddMinutes(15));

    struct Case {
        engine::TimeSpan left;
        const char* shown;
    };
    // The arguments are days, hours, minutes and seconds. Hours appear only from one hour up, and
    // days are folded into them: 1 day and 2 hours read as 26. A negative span is shown as zero.
    for (const Case& c : {Case{engine::TimeSpan(0, 0, 20, 0), "20:00"}, Case{engine::TimeSpan(0, 0, 5, 0), "05:00"},
                          Case{engine::TimeSpan(0, 0, 0, 59), "00:59"}, Case{engine::TimeSpan(0, 1, 0, 0), "1:00:00"},
                          Case{engine::TimeSpan(1, 2, 3, 4), "26:03:04"}, Case{engine::TimeSpan::Zero(), "00:00"},
                          Case{engine::TimeSpan(0, 0, -1, 0), "00:00"}}) {
        EXPECT_EQ(AdsManager::AdFreeCountdown(c.left), c.shown);
    }
}

}  // namespace

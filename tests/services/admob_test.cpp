/*
 * Drives the AdMob classes through simulated frames and checks which callbacks come, in what order
 * and after how long. A test scripts an outcome where the default won't do, loads an ad with
 * LoadNow, hooks up a Recorder and calls Show; the presenter then holds the overlay while the
 * events collect as frames run. Callbacks arrive on later frames, so a check made straight after a
 * call sees the state before them. Script entries go in before the call they affect, and a reset
 * of the services drops them.
 */
#include <gtest/gtest.h>

#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/admob/BannerView.h"
#include "platform/services/admob/FullScreenAds.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/net/Reachability.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

constexpr const char* kUnit = "ca-app-pub-test/interstitial";

class AdMobTest : public ServiceTest {
protected:
    // Turns the callback-style load into a plain call by running frames until it answers. The
    // result is null when the load fails or gives no answer within the default 30 seconds of
    // SecondsUntil.
    template <typename Ad>
    std::shared_ptr<Ad> LoadNow(const std::string& unit = kUnit) {
        std::shared_ptr<Ad> loaded;
        bool done = false;
        Ad::Load(unit, {}, [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError>) {
            loaded = std::move(ad);
            done = true;
        });
        SecondsUntil([&] { return done; });
        return loaded;
    }
    // Counts the events of a full-screen ad, in the order they came.
    struct Recorder {
        std::vector<std::string> events;
        // The handlers capture this recorder, so it has to outlive the ad's events. Attaching
        // replaces handlers set earlier, and a handler set afterwards replaces the recorder's.
        void Attach(FullScreenAd& ad) {
            ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
            ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
            ad.OnAdPaid = [this](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros)); };
            ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
            ad.OnAdFullScreenContentFailed = [this](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
        }
        // Matches the whole entry, code or amount included: "failed 4" is not found by "failed".
        bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    };
    FullScreenAdPresenter& Presenter() { return FullScreenAdPresenter::Instance(); }
};

TEST_F(AdMobTest, LoadFollowsTheUnitScript) {
    struct Case {
        const char* name;
        std::function<void(ServiceScript&)> script;
        bool online;
        bool answers;
        bool loads;
        int errorCode;
        // Lower bound in simulated seconds for the answer; unused when no answer is expected.
        double atLeast;
    };
    // The waiting limit below is 15 seconds, chosen to fit between two rows: "late" answers after
    // 10 or more and still passes, while "never" runs the limit out.
    const Case cases[] = {
        {"fill", [](ServiceScript&) {}, true, true, true, 0, 0.4},
        {"fail with a code", [](ServiceScript& s) { s.SetFor("admob", kUnit, "load", CallScript::Fail(1)); }, true, true,
         false, 1, 0.4},
        {"no fill", [](ServiceScript& s) { s.Merge({{"admob", {{"units", {{kUnit, {{"fill", false}}}}}}}}); }, true, true,
         false, 3, 0.4},
        {"late", [](ServiceScript& s) { s.SetFor("admob", kUnit, "load", CallScript::Late()); }, true, true, true, 0, 10.0},
        {"never", [](ServiceScript& s) { s.SetFor("admob", kUnit, "load", CallScript::Never()); }, true, false, false, 0, 0},
        {"offline", [](ServiceScript&) {}, false, true, false, 2, 0.4},
        {"other unit unaffected", [](ServiceScript& s) { s.SetFor("admob", "other", "load", CallScript::Fail(1)); }, true,
         true, true, 0, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed between rows: the last one expects kUnit to fill, though earlier rows scripted
        // that same unit to fail or stay silent.
        Services::Get().Reset();
        c.script(Script());
        Reachability::SetReachable(c.online);
        bool done = false;
        std::shared_ptr<InterstitialAd> loaded;
        std::optional<LoadAdError> error;
        InterstitialAd::Load(kUnit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
            done = true;
            loaded = std::move(ad);
            error = std::move(e);
        });
        // Even an immediate outcome must not call back from inside Load.
        EXPECT_FALSE(done);
        const auto seconds = SecondsUntil([&] { return done; }, 15);
        ASSERT_EQ(seconds.has_value(), c.answers);
        // Without an answer there is no time to compare and no ad or error to look at.
        if (!c.answers) continue;
        EXPECT_GE(*seconds, c.atLeast);
        EXPECT_EQ(loaded != nullptr, c.loads);
        EXPECT_EQ(error.has_value(), !c.loads);
        if (error) {
            EXPECT_EQ(error->code, c.errorCode);
        }
    }
    // No reset follows the last row, so its request is still in the log.
    EXPECT_EQ(MobileAds::Instance().Requests().back().adUnitId, kUnit);
}

TEST_F(AdMobTest, InterstitialShowsALabelledOverlayAndClosesByItself) {
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    Recorder r;
    r.Attach(*ad);
    // The usual pattern: the close handler destroys its own ad.
    ad->OnAdFullScreenContentClosed = [&r, ad] {
        // This handler took the place of the recorder's, so it has to note the event itself.
        r.events.push_back("closed");
        ad->Destroy();
    };
    ad->Show();
    // The ad counts as used from the call to Show, before the overlay is up or an event has fired.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(r.events.empty());
    Frame();
    ASSERT_TRUE(Presenter().IsShowing());
    EXPECT_NE(Presenter().Current()->label.find("Test Ad"), std::string::npos);
    EXPECT_EQ(Presenter().Current()->kind, FullScreenAdKind::Interstitial);
    Frame();
    // Comparing the full list checks the order and also that nothing extra, such as an early
    // close, came in.
    EXPECT_EQ(r.events, (std::vector<std::string>{"opened", "impression", "paid 9000"}));
    EXPECT_FALSE(Presenter().Current()->closeAvailable);
    const auto closed = SecondsUntil([&] { return r.Has("closed"); }, 5);
    ASSERT_TRUE(closed);
    // The wait starts two frames after Show, so the overlay stays up slightly longer than the 2
    // seconds measured here. The tolerance is for rounding.
    EXPECT_GE(*closed, 2.0 - 1e-6);
    EXPECT_FALSE(Presenter().IsShowing());

    auto again = LoadNow<InterstitialAd>();
    Recorder r2;
    r2.Attach(*again);
    again->Show();
    SecondsUntil([&] { return r2.Has("closed"); }, 5);
    again->Show();
    SecondsUntil([&] { return r2.Has("failed 4"); }, 1);
    EXPECT_TRUE(r2.Has("failed 4"));  // used up by its first show
}

TEST_F(AdMobTest, CloseIsRefusedUntilTheCloseButtonIsAvailable) {
    // Otherwise the overlay would close by itself and the long wait below would prove nothing.
    Presenter().SetAutoComplete(false);
    auto ad = LoadNow<InterstitialAd>();
    Recorder r;
    r.Attach(*ad);
    ad->Show();
    RunFor(0.5);
    EXPECT_FALSE(Presenter().Close());
    // Together with the first run this makes 1.1 seconds, so the two checks bracket the moment the
    // button appears: refused at 0.5, available by 1.1.
    RunFor(0.6);
    EXPECT_TRUE(Presenter().Current()->closeAvailable);
    RunFor(5);
    EXPECT_TRUE(Presenter().IsShowing());  // without auto-complete it waits for the player
    EXPECT_TRUE(Presenter().Close());
    EXPECT_FALSE(r.Has("closed"));  // heard on a later frame
    Frame();
    EXPECT_TRUE(r.Has("closed"));
}

TEST_F(AdMobTest, RewardedCountsDownThenRewardsThenCloses) {
    auto ad = LoadNow<RewardedAd>("ca-app-pub-test/rewarded");
    ASSERT_TRUE(ad);
    Recorder r;
    r.Attach(*ad);
    // The reward goes into the same list as the ad's events, which lets the test check that it
    // comes before the close.
    ad->Show([&](const Reward& reward) { r.events.push_back("reward " + reward.type); });
    RunFor(1);
    // One second of a 5-second countdown is gone, leaving about 4.
    EXPECT_GT(Presenter().Current()->countdown, 3.5);
    const auto rewarded = SecondsUntil([&] { return r.Has("reward Reward"); }, 10);
    ASSERT_TRUE(rewarded);
    // Adds back the second run before the measurement began: an answer after 4 more seconds means
    // 5 since Show.
    EXPECT_GE(*rewarded + 1, 5.0 - 1e-6);
    EXPECT_FALSE(r.Has("closed"));
    SecondsUntil([&] { return r.Has("closed"); }, 3);
    EXPECT_EQ(r.events.back(), "closed");
}

TEST_F(AdMobTest, RewardedClosedEarlyPaysNothing) {
    auto ad = LoadNow<RewardedAd>("ca-app-pub-test/rewarded");
    Recorder r;
    r.Attach(*ad);
    bool rewarded = false;
    ad->Show([&](const Reward&) { rewarded = true; });
    // Long enough for the close button, but short of the 5 seconds the reward takes.
    RunFor(2);
    EXPECT_TRUE(Presenter().Current()->closeAvailable);
    EXPECT_TRUE(Presenter().Close());
    // Runs well past the time the reward would have come, to catch one paid late.
    RunFor(10);
    EXPECT_TRUE(r.Has("closed"));
    EXPECT_FALSE(rewarded);
}

TEST_F(AdMobTest, ScriptedShowFailureAndABusyOverlayFailTheShow) {
    // Only the show is scripted to fail, so the load still delivers an ad.
    Script().SetFor("admob", kUnit, "show", CallScript::Fail(7));
    auto failing = LoadNow<InterstitialAd>();
    Recorder r;
    r.Attach(*failing);
    failing->Show();
    RunFor(0.5);
    EXPECT_TRUE(r.Has("failed 7"));
    EXPECT_FALSE(Presenter().IsShowing());

    auto first = LoadNow<RewardedAd>("rewarded");
    auto second = LoadNow<AppOpenAd>("app-open");
    Recorder r2;
    r2.Attach(*second);
    first->Show(nullptr);
    // The first overlay has to be up before the second ad asks for the screen. The second then
    // fails with code 5 and the rewarded ad stays in place.
    Frame();
    second->Show();
    RunFor(0.5);
    EXPECT_TRUE(r2.Has("failed 5"));
    EXPECT_EQ(Presenter().Current()->kind, FullScreenAdKind::Rewarded);
}

TEST_F(AdMobTest, BannerRefreshRepeatsTheLoadedEvent) {
    Script().Merge({{"admob", {{"units", {{"banner", {{"refresh", 10}}}}}}}});
    auto banner = BannerView::Create("banner", AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Bottom);
    int loaded = 0;
    int paid = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->OnAdPaid = [&](const AdValue&) { ++paid; };
    banner->LoadAd({});
    EXPECT_EQ(loaded, 0);
    RunFor(1);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(Presenter().Banner());
    EXPECT_FLOAT_EQ(Presenter().Banner()->height, 150.0f);
    RunFor(11);  // the refresh, then the load's own latency
    EXPECT_EQ(loaded, 2);
    RunFor(11);
    EXPECT_EQ(loaded, 3);
    // Each load pays once, the refreshes included: one first load and two refreshes make 3.
    EXPECT_EQ(paid, 3);

    banner->Hide();
    EXPECT_FALSE(Presenter().Banner());
    banner->Show();
    EXPECT_TRUE(Presenter().Banner());
    banner->Destroy();
    EXPECT_FALSE(Presenter().Banner());
    // Spans two refresh periods of 10 seconds, so a refresh still running after Destroy would have
    // raised the count.
    RunFor(25);
    EXPECT_EQ(loaded, 3);
}

TEST_F(AdMobTest, ResponseInfoTellsBiddingFromWaterfall) {
    auto bidding = LoadNow<InterstitialAd>();
    ASSERT_EQ(bidding->GetResponseInfo().adapterResponses.size(), 1u);
    EXPECT_FALSE(bidding->GetResponseInfo().adapterResponses[0].adError);

    Script().Merge({{"admob", {{"units", {{"wf", {{"mediation", "waterfall"}}}}}}}});
    auto waterfall = LoadNow<InterstitialAd>("wf");
    const ResponseInfo& info = waterfall->GetResponseInfo();
    ASSERT_EQ(info.adapterResponses.size(), 2u);
    // The waterfall lists the source that failed ahead of the one that filled, which is why there
    // are two entries here and one for bidding.
    EXPECT_TRUE(info.adapterResponses[0].adError);
    ASSERT_TRUE(info.loadedAdapterResponseInfo);
    EXPECT_NE(info.loadedAdapterResponseInfo->adSourceName.find("Waterfall"), std::string::npos);
    EXPECT_EQ(info.mediationAdapterClassName, info.loadedAdapterResponseInfo->adapterClassName);
}

TEST_F(AdMobTest, PaidValuesComeFromTheScript) {
    // Two units in one script: one reports a payment of zero, the other reports none. A zero
    // amount must still raise the paid event, with its currency and precision intact.
    Script().Merge({{"admob", {{"units", {{"zero", {{"paid", {{"valueMicros", 0}, {"currency", "EUR"}, {"precision", 3}}}}},
                                          {"silent", {{"paid", {{"outcome", "never"}}}}}}}}}});
    auto zero = LoadNow<InterstitialAd>("zero");
    std::optional<AdValue> value;
    zero->OnAdPaid = [&](const AdValue& v) { value = v; };
    zero->Show();
    // Covers the whole show, as an interstitial closes by itself after about 2 seconds.
    RunFor(3);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->valueMicros, 0);
    EXPECT_EQ(value->currencyCode, "EUR");
    EXPECT_EQ(value->precision, AdPrecision::Precise);

    auto silent = LoadNow<InterstitialAd>("silent");
    bool paid = false;
    silent->OnAdPaid = [&](const AdValue&) { paid = true; };
    silent->Show();
    RunFor(3);
    EXPECT_FALSE(paid);
}

TEST_F(AdMobTest, InitializeReportsAdapterStatusesOrFailure) {
    // The outer optional tells whether the callback has run, the inner one whether initialization
    // succeeded. An outer value holding an empty inner one therefore means an answer that reports
    // failure.
    std::optional<std::optional<InitializationStatus>> result;
    MobileAds::Instance().Initialize([&](const std::optional<InitializationStatus>& s) { result = s; });
    EXPECT_FALSE(result);
    SecondsUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result && *result);
    EXPECT_FALSE((*result)->adapters.empty());
    EXPECT_TRUE(MobileAds::Instance().IsInitialized());

    Services::Get().Reset();
    Script().Set("admob", "initialize", CallScript::Fail(1));
    // Clears the first answer; with it still there the wait below would end at once, before the
    // failure arrived.
    result.reset();
    MobileAds::Instance().Initialize([&](const std::optional<InitializationStatus>& s) { result = s; });
    SecondsUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_FALSE(MobileAds::Instance().IsInitialized());
}

TEST_F(AdMobTest, MediationMetadataIsKept) {
    MobileAds::Instance().SetMediationMetaData("Sorrel", "gdpr.consent", true);
    EXPECT_EQ(MobileAds::Instance().MediationMetaData("Sorrel", "gdpr.consent"), true);
    // A key that was not set gives an empty result, which keeps "no answer stored" apart from a
    // stored false.
    EXPECT_FALSE(MobileAds::Instance().MediationMetaData("Sorrel", "privacy.consent"));
}

}  // namespace
}  // namespace engine::services::testing

// Both network adapters over the ad stand-ins' scripted outcomes, reporting to a recording
// policy: consent and start-up, loads that fill, fail, answer late or never, shows that are
// closed early, and the faults the adapters mend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobNetworkHandler.h"
#include "ads/AppLovinAdsNetworkHandler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/ServicesSystem.h"
#include "tests/support/ErrorLines.h"
#include "platform/services/admob/Consent.h"
#include "platform/services/admob/MobileAds.h"
#include "platform/services/applovin/MaxSdk.h"
#include "platform/services/net/Reachability.h"
#include "tests/support/GameFixture.h"

namespace {

namespace sv = engine::services;
using sv::CallScript;

// The policy's side: every event as "Event Network Slot".
class RecordingPolicy : public IAdNetworkCallBackHandler, public IAdNetworkInitializeHandler {
public:
    // Events are appended in call order. The tests that loop over cases clear the list in each
    // pass, so that Has cannot match an event left by the case before.
    std::vector<std::string> events;
    // Runs inside the adapter's report, so a test can look at the adapter's state at that very
    // moment. Empty means no hook.
    std::function<void(const std::string&)> onEvent;

    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    void OnAdLoaded(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("Loaded", n, s); }
    void OnAdLoadFailed(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("LoadFailed", n, s); }
    void OnAdShowStart(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("ShowStart", n, s); }
    void OnAdShow(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("Show", n, s); }
    void OnAdShowComplete(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("ShowComplete", n, s); }
    void OnAdShowFailed(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("ShowFailed", n, s); }
    void OnAdClose(AdNetwork n, AdType, AdTypeEnum s, const std::string&) override { Add("Close", n, s); }
    void OnInitializeComplete(AdNetwork n, const std::string&) override { Add("Started", n, AdTypeEnum::None); }
    void OnInitializeFailed(AdNetwork n, const std::string&) override { Add("StartFailed", n, AdTypeEnum::None); }

    // Add and the expectations both build their text here, so the two cannot drift apart.
    // AdTypeEnum::None leaves the slot word out, which is how the start-up events, which belong to
    // no slot, are written.
    static std::string Name(const char* e, AdNetwork n, AdTypeEnum s) {
        std::string out = std::string(e) + " " + std::string(AdNetworkName(n));
        if (s != AdTypeEnum::None) out += " " + std::string(AdTypeEnumName(s));
        return out;
    }

private:
    void Add(const char* e, AdNetwork n, AdTypeEnum s) {
        events.push_back(Name(e, n, s));
        // The hook gets a reference into events, so it must not clear or extend the list while it
        // still uses its argument.
        if (onEvent) onEvent(events.back());
    }
};

// Gives each listed slot a unit id made of the prefix and the slot's name: "admob-" and Rewarded
// become "admob-Rewarded". Tests script a unit or check a request by that text. Interstitial has
// to stay the third row, because one test edits it by index.
AdsPlacements Placements(const char* prefix) {
    AdsPlacements p;
    for (AdTypeEnum slot : {AdTypeEnum::BannerAd, AdTypeEnum::AppOpenAd, AdTypeEnum::Interstitial, AdTypeEnum::BackFillInterstitial,
                            AdTypeEnum::Rewarded, AdTypeEnum::BackFillRewarded}) {
        p.adsIds.push_back({slot, std::string(prefix) + std::string(AdTypeEnumName(slot)), ""});
    }
    return p;
}

class AdapterTest : public GameFixture {
protected:
    // Added in the constructor, so the services are in the engine before a test body writes a
    // script or builds an adapter.
    AdapterTest() { eng.AddSystem(std::make_shared<sv::ServicesSystem>()); }
    sv::FullScreenAdPresenter& Presenter() { return sv::FullScreenAdPresenter::Instance(); }
    sv::ServiceScript& Script() { return sv::Services::Get().Script(); }
    // Checks before each frame and once more after the last, so a condition that already holds
    // costs no game time and one met by the final step still counts. A limit of 2 gives about 120
    // frames.
    bool StepUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60.0) {
            if (done()) return true;
            Step(1.0 / 60.0);
        }
        return done();
    }
    // Lives in the base class and so outlives the adapter that a derived fixture owns, which was
    // given its address.
    RecordingPolicy policy;
};

// ---- AdMob ----

class AdMobAdapterTest : public AdapterTest {
protected:
    static constexpr AdNetwork kAdMob = AdNetwork::AdMob;
    // A started adapter; consent is already given unless the test scripts otherwise.
    AdMobNetworkHandler& Started(bool consentGiven = true) {
        // The status has to be scripted before Initialize, since that call sets the consent update
        // going.
        if (consentGiven) Script().SetValue("consent", "status", "NotRequired");
        admob = std::make_unique<AdMobNetworkHandler>(Placements("admob-"), &policy, &policy);
        admob->Initialize();
        // The start does not finish inside Initialize, so the wait belongs here and callers may
        // load straight away. EXPECT is used because a failing ASSERT cannot return from a
        // function that has a result.
        if (consentGiven) EXPECT_TRUE(StepUntil([&] { return admob->IsInitialized(); }, 2));
        return *admob;
    }
    static std::string E(const char* e, AdTypeEnum s = AdTypeEnum::None) { return RecordingPolicy::Name(e, kAdMob, s); }
    // Counts a request when it is made, before any answer, so a test can compare the number in the
    // same frame as the load call.
    size_t Requests() const { return sv::MobileAds::Instance().Requests().size(); }

    std::unique_ptr<AdMobNetworkHandler> admob;
};

// Takes the adapter through four consent outcomes. Declining still starts the SDK, because the
// question was answered; a form closed without an answer keeps it down, and no ad is requested.
TEST_F(AdMobAdapterTest, ConsentDecidesWhetherTheSdkStarts) {
    struct Case {
        const char* name;
        const char* storedStatus;  // what the consent update reports
        const char* formAnswer;    // "" when no form shows
        bool starts;
    };
    const Case cases[] = {
        {"consent not required", "NotRequired", "", true},
        {"form answered: consent", "Required", "obtained", true},
        {"form answered: no consent", "Required", "declined", true},
        {"form dismissed", "Required", "dismissed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets come before the new script lines, so that a case sees its own answers and
        // not those of the case before.
        sv::Services::Get().Reset();
        sv::ConsentInformation::Instance().Reset();  // the answer of the case before is remembered
        policy.events.clear();
        Script().SetValue("consent", "status", c.storedStatus);
        if (*c.formAnswer) Script().Set("consent", "form", CallScript::Succeed().With("result", c.formAnswer));
        // The new adapter is built before the assignment destroys the old one, so for a moment
        // both exist and share the policy.
        admob = std::make_unique<AdMobNetworkHandler>(Placements("admob-"), &policy, &policy);
        admob->Initialize();
        EXPECT_FALSE(admob->IsInitialized());  // not before the SDK reported
        Step(2);
        EXPECT_EQ(admob->IsInitialized(), c.starts);
        EXPECT_EQ(policy.Has(E("Started")), c.starts);
        if (!c.starts) {
            // Asked again and again, a dismissed form is not shown again in this launch.
            for (int i = 0; i < 3; ++i) admob->IsInitialized();
            // The readiness checks above may ask for consent again, so time passes in which a form
            // or an ad request would show up.
            Step(2);
            EXPECT_FALSE(sv::ConsentInformation::Instance().IsFormShowing());
            EXPECT_EQ(Requests(), 0u);
        }
    }
}

// The adapter takes over the unit ids when it is built. Editing the caller's placements
// afterwards, even before Initialize, does not reach it, so remote ids have to be in the
// placements before construction.
TEST_F(AdMobAdapterTest, AnAdapterKeepsTheUnitIdsItWasBuiltWith) {
    AdsPlacements placements = Placements("editor-");
    Script().SetValue("consent", "status", "NotRequired");
    admob = std::make_unique<AdMobNetworkHandler>(placements, &policy, &policy);
    placements.adsIds[2].androidId = "remote-interstitial";  // remote ids applied too late
    admob->Initialize();
    ASSERT_TRUE(StepUntil([&] { return admob->IsInitialized(); }, 2));
    admob->LoadInterstitialAd(AdTypeEnum::Interstitial);
    EXPECT_EQ(sv::MobileAds::Instance().Requests().back().adUnitId, "editor-Interstitial");
}

TEST_F(AdMobAdapterTest, OfflineTheStartWaitsAndIsTriedAgainOnceOnline) {
    sv::Reachability::SetReachable(false);
    admob = std::make_unique<AdMobNetworkHandler>(Placements("admob-"), &policy, &policy);
    admob->Initialize();
    Step(2);
    EXPECT_FALSE(admob->IsInitialized());
    // The readiness check just made is a new try of its own, so time passes again to show that it
    // starts nothing while offline either.
    Step(2);
    EXPECT_FALSE(policy.Has(E("Started")));
    sv::Reachability::SetReachable(true);
    Script().Set("consent", "form", CallScript::Succeed().With("result", "obtained"));
    admob->IsInitialized();  // a readiness check restarts consent and the SDK
    EXPECT_TRUE(StepUntil([&] { return admob->IsInitialized(); }, 3));
    // StepUntil asked IsInitialized before each frame, and such a check can restart the start-up.
    // A count of one shows that a start already under way was not doubled.
    EXPECT_EQ(policy.Count(E("Started")), 1);
}

// Puts an interstitial and a rewarded slot through four load scripts. While a slot loads, a
// further request is ignored; what happens to the next request after the answer depends on whether
// an ad arrived.
TEST_F(AdMobAdapterTest, LoadsFollowTheUnitScript) {
    struct Case {
        const char* name;
        const char* call;   // the unit's load script
        bool fill;
        double answerBy;    // seconds
        const char* event;  // nullptr: never answers
    };
    // answerBy is how long the test steps, not the scripted delay. The 11 s have to outlast the
    // late answer, and the unit that never answers gets the same time in which to stay silent.
    const Case cases[] = {
        {"fill", "succeed", true, 1, "Loaded"},
        {"no fill", "succeed", false, 1, "LoadFailed"},
        {"late answer", "late", true, 11, "Loaded"},
        {"never answers", "never", true, 11, nullptr},
    };
    for (AdTypeEnum slot : {AdTypeEnum::Interstitial, AdTypeEnum::Rewarded}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(AdTypeEnumName(slot)) + ": " + c.name);
            sv::Services::Get().Reset();
            Started();
            // Cleared after the start, because the silent case expects an empty list and the start
            // itself has just been reported.
            policy.events.clear();
            const std::string unit = "admob-" + std::string(AdTypeEnumName(slot));
            // The nested braces spell the path admob, units, unit id, and below it the fill flag
            // and the load outcome, so the script concerns this one unit.
            Script().Merge({{"admob", {{"units", {{unit, {{"fill", c.fill}, {"load", {{"outcome", c.call}}}}}}}}}});
            const bool interstitial = slot == AdTypeEnum::Interstitial;
            // The ad is cached before the load is reported: whoever hears it may show it at once.
            bool readyWhenReported = false;
            policy.onEvent = [&](const std::string&) {
                readyWhenReported = interstitial ? admob->IsInterstitialReady(slot) : admob->IsRewardedReady(slot);
            };
            const size_t before = Requests();
            interstitial ? admob->LoadInterstitialAd(slot) : admob->LoadRewardedAd(slot);
            interstitial ? admob->LoadInterstitialAd(slot) : admob->LoadRewardedAd(slot);  // loading: ignored
            EXPECT_EQ(Requests(), before + 1);
            Step(c.answerBy);
            // The hook holds references to locals of this pass and has to be gone before they are,
            // also on the path that continues early.
            policy.onEvent = nullptr;
            if (!c.event) {
                EXPECT_EQ(policy.events.size(), 0u);
                // This load is still open. The checks below need an answer, so they are skipped.
                continue;
            }
            EXPECT_TRUE(policy.Has(E(c.event, slot)));
            // Works in both directions: with a fill the ad must be ready inside the callback, and
            // without one it must not be.
            EXPECT_EQ(readyWhenReported, c.fill);
            // Loaded: a second request does nothing; failed: it loads again.
            interstitial ? admob->LoadInterstitialAd(slot) : admob->LoadRewardedAd(slot);
            // If before is 4, the first load makes it 5 and the repeat while loading adds nothing.
            // After a fill the cached ad blocks the third call and the count stays 5; after no
            // fill the slot is free again and it becomes 6.
            EXPECT_EQ(Requests(), before + (c.fill ? 1 : 2));
        }
    }
}

// Runs two shows on one adapter, closed after 1 s and after 5.5 s, on either side of the
// countdown's end. Payment waits for the close, so paid is read after Close and a short step.
TEST_F(AdMobAdapterTest, ARewardIsPaidOnCloseOnlyWhenItWasEarnedDuringThatShow) {
    Started();
    // Leaves the closing to the test, which needs to pick the moment.
    Presenter().SetAutoComplete(false);
    for (bool closedEarly : {true, false}) {
        SCOPED_TRACE(closedEarly ? "closed early" : "watched");
        policy.events.clear();
        int paid = 0, loaded = 0;
        admob->LoadAndShowRewardedAd(AdTypeEnum::Rewarded, [&] { ++loaded; }, {}, [&] { ++paid; });
        ASSERT_TRUE(StepUntil([&] { return Presenter().IsShowing(); }, 2));
        EXPECT_EQ(loaded, 1);  // after the show has started
        Step(closedEarly ? 1.0 : 5.5);
        ASSERT_TRUE(Presenter().Close());
        Step(0.2);
        EXPECT_EQ(paid, closedEarly ? 0 : 1);
        EXPECT_TRUE(policy.Has(E("ShowComplete", AdTypeEnum::Rewarded)));
        // The used ad left the cache: the policy's preload after it brings a fresh one.
        EXPECT_FALSE(admob->IsRewardedReady(AdTypeEnum::Rewarded));
        const size_t before = Requests();
        admob->LoadRewardedAd(AdTypeEnum::Rewarded);
        EXPECT_EQ(Requests(), before + 1);
        // Lets the preload land, so the second pass meets a cached ad where the first had to load
        // one. The loaded callback is expected once either way.
        Step(1);
    }
}

// A load-and-show on a unit that is already loading is dropped together with its callbacks, not
// queued. The 3 s load then fills the cache and puts nothing on screen.
TEST_F(AdMobAdapterTest, LoadAndShowWhileTheUnitLoadsDoesNothing) {
    Started();
    Script().SetFor("admob", "admob-Rewarded", "load", CallScript::Late(3));
    admob->LoadRewardedAd(AdTypeEnum::Rewarded);
    int calls = 0;
    // One counter serves all three callbacks, so zero rules out loaded, failed and reward alike.
    admob->LoadAndShowRewardedAd(AdTypeEnum::Rewarded, [&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
    Step(4);
    EXPECT_FALSE(Presenter().IsShowing());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(admob->IsRewardedReady(AdTypeEnum::Rewarded));
}

// The load succeeds and the show alone is scripted to fail, so an ad is in the cache when the show
// is tried. Afterwards the cache must be empty, so that the broken ad is not offered again, and
// the completion callback must not have run.
TEST_F(AdMobAdapterTest, AnInterstitialThatFailsToShowIsDiscardedAndReported) {
    Started();
    Script().SetFor("admob", "admob-Interstitial", "show", CallScript::Fail(0));
    admob->LoadInterstitialAd(AdTypeEnum::Interstitial);
    Step(1);
    ASSERT_TRUE(admob->IsInterstitialReady(AdTypeEnum::Interstitial));
    bool done = false;
    admob->ShowInterstitialAd(AdTypeEnum::Interstitial, [&] { done = true; });
    Step(0.5);
    EXPECT_TRUE(policy.Has(E("ShowFailed", AdTypeEnum::Interstitial)));
    EXPECT_FALSE(admob->IsInterstitialReady(AdTypeEnum::Interstitial));
    EXPECT_FALSE(done);
}

// Destroying the banner has to clear the loading state as well. Were it left set, the second
// request could be taken for a repeat of the first and no banner would appear.
TEST_F(AdMobAdapterTest, ABannerDestroyedWhileItLoadsCanBeCreatedAgain) {
    Started();
    admob->LoadAndShowBannerAd(AdTypeEnum::BannerAd);
    EXPECT_TRUE(admob->isBannerLoading());
    admob->DestroyBannerAd();
    EXPECT_FALSE(admob->isBannerLoading());
    admob->LoadAndShowBannerAd(AdTypeEnum::BannerAd);
    Step(1);
    EXPECT_TRUE(policy.Has(E("Show", AdTypeEnum::BannerAd)));
    ASSERT_TRUE(Presenter().Banner());
    EXPECT_TRUE(Presenter().Banner()->visible);
}

// A show request with no ad held loads one and keeps it, so it takes a second call to put it on
// screen. The close leaves the slot empty.
TEST_F(AdMobAdapterTest, AppOpenAdsAreHeldShownOnceAndReplaced) {
    Started();
    admob->ShowAppOpenAd(AdTypeEnum::AppOpenAd);  // none held: a load
    Step(1);
    EXPECT_TRUE(policy.Has(E("Loaded", AdTypeEnum::AppOpenAd)));
    EXPECT_TRUE(admob->hasAppOpenAd());
    admob->ShowAppOpenAd(AdTypeEnum::AppOpenAd);
    // Auto-complete is left on here, so the ad closes by itself. IsShowing is also false before a
    // show has begun, which is why the Close event is waited for as well.
    ASSERT_TRUE(StepUntil([&] { return !Presenter().IsShowing() && policy.Has(E("Close", AdTypeEnum::AppOpenAd)); }, 4));
    EXPECT_TRUE(policy.Has(E("ShowComplete", AdTypeEnum::AppOpenAd)));
    EXPECT_FALSE(admob->hasAppOpenAd());
}

// ---- AppLovin ----

class AppLovinAdapterTest : public AdapterTest {
protected:
    static constexpr AdNetwork kMax = AdNetwork::AppLovin;
    AppLovinAdsNetworkHandler& Started() {
        Script().SetValue("consent", "status", "NotRequired");
        bool updated = false;
        // The test runs the consent update itself and waits for its answer before the adapter
        // starts; the AdMob fixture leaves that step to the adapter.
        sv::ConsentInformation::Instance().Update({}, [&](const auto&) { updated = true; });
        EXPECT_TRUE(StepUntil([&] { return updated; }, 1));
        max = std::make_unique<AppLovinAdsNetworkHandler>(Placements("max-"), &policy, &policy);
        max->Initialize();
        // Waits for the report to the policy, so events already holds the start when the test body
        // begins.
        EXPECT_TRUE(StepUntil([&] { return policy.Has(RecordingPolicy::Name("Started", kMax, AdTypeEnum::None)); }, 2));
        return *max;
    }
    static std::string E(const char* e, AdTypeEnum s = AdTypeEnum::None) { return RecordingPolicy::Name(e, kMax, s); }
    size_t Requests() const { return sv::MaxSdk::Instance().Requests().size(); }

    std::unique_ptr<AppLovinAdsNetworkHandler> max;
};

// The backfill slot is loaded last. An adapter that booked answers to the slot it was last asked
// for would report the backfill twice and the main slot not at all, so both reports are checked.
TEST_F(AppLovinAdapterTest, EventsAreBookedToTheSlotOfTheUnitTheyCarry) {
    Started();
    max->LoadInterstitialAd(AdTypeEnum::Interstitial);
    max->LoadInterstitialAd(AdTypeEnum::BackFillInterstitial);  // remembered last
    Step(1);
    EXPECT_TRUE(policy.Has(E("Loaded", AdTypeEnum::Interstitial)));
    EXPECT_TRUE(policy.Has(E("Loaded", AdTypeEnum::BackFillInterstitial)));
    // The backfill slot shows on its own unit whether or not the main one is ready.
    max->ShowInterstitialAd(AdTypeEnum::BackFillInterstitial, {});
    ASSERT_TRUE(StepUntil([&] { return Presenter().IsShowing(); }, 1));
    EXPECT_EQ(Presenter().Current()->adUnitId, "max-BackFillInterstitial");
    EXPECT_TRUE(max->IsInterstitialReady(AdTypeEnum::Interstitial));
}

// Follows one load-and-show and two later uses of the same slot. order must read loaded, then
// reward, and stay at two entries: neither the close, nor a preload, nor an ad closed after 1 s
// may add a third.
TEST_F(AppLovinAdapterTest, LoadAndShowCallsLoadedBeforeTheShowAndPaysOnTheRewardOnce) {
    Started();
    Presenter().SetAutoComplete(false);
    std::vector<std::string> order;
    max->LoadAndShowRewardedAd(AdTypeEnum::Rewarded, [&] { order.push_back("loaded"); }, [&] { order.push_back("failed"); },
                               [&] { order.push_back("reward"); });
    // Loading: a second load-and-show does nothing and calls nothing.
    max->LoadAndShowRewardedAd(AdTypeEnum::Rewarded, [&] { order.push_back("second"); }, {}, {});
    ASSERT_TRUE(StepUntil([&] { return Presenter().IsShowing(); }, 2));
    EXPECT_EQ(order, std::vector<std::string>{"loaded"});
    Step(5.5);  // the countdown ends: the reward is reported before the ad closes
    // The outer parentheses keep the comma between the two strings from splitting the macro's
    // arguments.
    EXPECT_EQ(order, (std::vector<std::string>{"loaded", "reward"}));
    ASSERT_TRUE(Presenter().Close());
    Step(0.2);
    EXPECT_TRUE(policy.Has(E("Close", AdTypeEnum::Rewarded)));

    // The policy's preload afterwards leaves the loaded ad waiting and calls no old callback.
    max->LoadRewardedAd(AdTypeEnum::Rewarded);
    Step(1);
    EXPECT_TRUE(max->IsRewardedReady(AdTypeEnum::Rewarded));
    // An adapter that still remembered the earlier load-and-show would have put this ad on screen
    // as it arrived.
    EXPECT_FALSE(Presenter().IsShowing());
    EXPECT_EQ(order.size(), 2u);

    // Closed before the reward: nothing, and nothing later either.
    max->ShowRewardedAd(AdTypeEnum::Rewarded, [&] { order.push_back("early"); });
    ASSERT_TRUE(StepUntil([&] { return Presenter().IsShowing(); }, 1));
    Step(1);
    ASSERT_TRUE(Presenter().Close());
    // With the 1 s already watched this makes 7 s, past the 5.5 s by which the full ad had paid,
    // so a late reward would appear as a third entry.
    Step(6);
    EXPECT_EQ(order.size(), 2u);
}

// A no-fill answer ends the request: its failure callback runs and the request is forgotten. The
// unit is then made to fill, and a plain preload must neither show the ad nor reach the old loaded
// and reward callbacks, which share the counter other.
TEST_F(AppLovinAdapterTest, AFailedLoadAndShowCallsItsFailureOnceAndForgetsTheRequest) {
    Started();
    Script().Merge({{"max", {{"units", {{"max-Rewarded", {{"fill", false}}}}}}}});
    int failed = 0, other = 0;
    max->LoadAndShowRewardedAd(AdTypeEnum::Rewarded, [&] { ++other; }, [&] { ++failed; }, [&] { ++other; });
    Step(1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(policy.Has(E("LoadFailed", AdTypeEnum::Rewarded)));
    Script().Merge({{"max", {{"units", {{"max-Rewarded", {{"fill", true}}}}}}}});
    max->LoadRewardedAd(AdTypeEnum::Rewarded);
    Step(1);
    EXPECT_FALSE(Presenter().IsShowing());
    EXPECT_EQ(other, 0);
}

TEST_F(AppLovinAdapterTest, MissingUnitsAppOpenAndTheUserId) {
    // The placements below leave slots without a unit on purpose.
    test_support::ExpectErrorLine("has no unit id for slot");
    AdsPlacements few;
    few.adsIds = {{AdTypeEnum::Interstitial, "max-only", ""}, {AdTypeEnum::Interstitial, "max-repeated", ""}};
    Script().SetValue("consent", "status", "NotRequired");
    max = std::make_unique<AppLovinAdsNetworkHandler>(few, &policy, &policy);
    // Read directly after construction, because the rows are checked there and not at the first
    // load.
    EXPECT_TRUE(engine::Log::Contains("repeat slot Interstitial"));
    max->Initialize();
    Step(1);
    // The four calls below are for slots without a unit; an unchanged count shows that none of
    // them reached the SDK.
    const size_t before = Requests();
    test_support::ExpectErrorLine("no unit id for slot Rewarded");
    test_support::ExpectErrorLine("no unit id for slot BannerAd");
    max->LoadRewardedAd(AdTypeEnum::Rewarded);
    max->LoadAndShowBannerAd(AdTypeEnum::BannerAd);
    max->LoadAppOpened(AdTypeEnum::AppOpenAd);
    max->ShowAppOpenAd(AdTypeEnum::AppOpenAd);
    EXPECT_EQ(Requests(), before);
    EXPECT_TRUE(engine::Log::Contains("AppLovin has no unit id for slot Rewarded"));
    max->LoadInterstitialAd(AdTypeEnum::Interstitial);
    ASSERT_EQ(Requests(), before + 1);
    EXPECT_EQ(sv::MaxSdk::Instance().Requests().back().adUnitId, "max-only");  // the first row counts

    // One id per installation, kept.
    const std::string id = AppLovinAdsNetworkHandler::InstallationUserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, "TORVANE");
    // A repeated call has to return the same id, and the copy stored in PlayerPrefs under
    // kUserIdKey has to match it.
    EXPECT_EQ(AppLovinAdsNetworkHandler::InstallationUserId(), id);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AppLovinAdsNetworkHandler::kUserIdKey, ""), id);
}

}  // namespace

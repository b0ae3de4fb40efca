#include "platform/services/applovin/MaxSdk.h"

#include <gtest/gtest.h>

#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "tests/services/ServiceTest.h"

namespace engine::services::testing {
namespace {

constexpr const char* kInter = "max-inter";
constexpr const char* kRewarded = "max-rewarded";

class MaxTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Listen();
    }
    // Kept apart from SetUp so that a test can subscribe again after resetting the services.
    void Listen() {
        auto& max = MaxSdk::Instance();
        // Builds a listener that writes its label and the unit, so log("hidden") records "hidden
        // max-inter". The label is kept as a bare pointer, which holds because the labels passed
        // here are string literals.
        auto log = [this](const char* what) {
            return [this, what](const std::string& unit, const MaxAdInfo&) { events.push_back(std::string(what) + " " + unit); };
        };
        max.Interstitial.OnAdLoadedEvent.AddListener(log("loaded"));
        max.Interstitial.OnAdDisplayedEvent.AddListener(log("displayed"));
        max.Interstitial.OnAdHiddenEvent.AddListener(log("hidden"));
        max.Interstitial.OnAdRevenuePaidEvent.AddListener(log("revenue"));
        // Failures carry an error instead of ad info, so this listener is written out and adds the
        // code, as in "load failed max-inter 204".
        max.Interstitial.OnAdLoadFailedEvent.AddListener([this](const std::string& unit, const MaxErrorInfo& e) {
            events.push_back("load failed " + unit + " " + std::to_string(e.code));
        });
        max.Interstitial.OnAdDisplayFailedEvent.AddListener(
            [this](const std::string& unit, const MaxErrorInfo& e, const MaxAdInfo&) {
                events.push_back("display failed " + unit + " " + std::to_string(e.code));
            });
        max.Rewarded.OnAdLoadedEvent.AddListener(log("loaded"));
        max.Rewarded.OnAdHiddenEvent.AddListener(log("hidden"));
        max.Rewarded.OnAdReceivedRewardEvent.AddListener(
            [this](const std::string& unit, const MaxReward& r, const MaxAdInfo&) {
                events.push_back("reward " + unit + " " + std::to_string(r.amount));
            });
        max.Banner.OnAdLoadedEvent.AddListener(log("banner loaded"));
    }
    // Entries are compared whole, so "loaded max-banner" would not match "banner loaded
    // max-banner".
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    std::vector<std::string> events;
};

TEST_F(MaxTest, InitializationReportsItsOutcome) {
    std::vector<bool> outcomes;
    MaxSdk::Instance().OnSdkInitializedEvent.AddListener(
        [&](const MaxSdkConfiguration& c) { outcomes.push_back(c.isSuccessfullyInitialized); });
    Script().Set("max", "initialize", CallScript::Fail(1));
    MaxSdk::Instance().InitializeSdk();
    EXPECT_TRUE(outcomes.empty());
    RunFor(1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(MaxSdk::Instance().IsInitialized());
    Script().Set("max", "initialize", CallScript::Succeed());
    // A failed attempt must not block a second one; the list grows from {false} to {false, true}.
    MaxSdk::Instance().InitializeSdk();  // asked again while not initialised
    RunFor(1);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(MaxSdk::Instance().IsInitialized());
}

TEST_F(MaxTest, LoadOutcomesAreTheUnitsScript) {
    struct Case {
        const char* name;
        CallScript script;
        bool online;
        std::string expected;  // the event after 15 s, "" for none
    };
    const Case cases[] = {
        {"fill", CallScript::Succeed(), true, "loaded max-inter"},
        {"fail", CallScript::Fail(-5001), true, "load failed max-inter -5001"},
        {"no fill", CallScript::Succeed().With("fill", false), true, "load failed max-inter 204"},
        {"late", CallScript::Late(12), true, "loaded max-inter"},
        {"never", CallScript::Never(), true, ""},
        {"offline", CallScript::Succeed(), false, "load failed max-inter -1009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The reset comes before Listen, because the exact one-entry comparison below fails if
        // listeners pile up from case to case.
        Services::Get().Reset();
        Listen();
        Reachability::SetReachable(c.online);
        Script().SetFor("max", kInter, "load", c.script);
        // Only the "no fill" case gets here, since the field counts as true when absent. The flag
        // is also written under the unit itself, and the load then ends with code 204.
        if (!c.script.Field<bool>("fill", true)) Script().Merge({{"max", {{"units", {{kInter, {{"fill", false}}}}}}}});
        MaxSdk::Instance().LoadInterstitial(kInter);
        Frame();
        EXPECT_TRUE(events.empty());
        // Long enough for the load that answers after 12 s, while the one that never answers still
        // leaves the list empty.
        RunFor(15);
        if (c.expected.empty()) {
            EXPECT_TRUE(events.empty());
        } else {
            EXPECT_EQ(events, std::vector<std::string>{c.expected});
        }
        // A prefix test: "loaded max-inter" expects a ready ad, while "load failed max-inter 204"
        // and the empty string do not.
        EXPECT_EQ(MaxSdk::Instance().IsInterstitialReady(kInter), c.expected.rfind("loaded", 0) == 0);
    }
}

TEST_F(MaxTest, ALoadWhileLoadingDoesNothing) {
    MaxSdk::Instance().LoadInterstitial(kInter);
    MaxSdk::Instance().LoadInterstitial(kInter);
    RunFor(2);
    EXPECT_EQ(Count("loaded max-inter"), 1);
    EXPECT_EQ(MaxSdk::Instance().Requests().size(), 1u);
}

TEST_F(MaxTest, InterstitialDisplaysPaysAndHides) {
    auto& max = MaxSdk::Instance();
    // Showing before anything is loaded is reported through the display-failed event with code
    // -24.
    max.ShowInterstitial(kInter);
    RunFor(0.5);
    EXPECT_TRUE(Has("display failed max-inter -24"));
    max.LoadInterstitial(kInter);
    RunFor(1);
    max.ShowInterstitial(kInter);
    // Readiness ends with the show call itself, before the displayed event has been delivered.
    EXPECT_FALSE(max.IsInterstitialReady(kInter));
    RunFor(0.5);
    EXPECT_TRUE(FullScreenAdPresenter::Instance().IsShowing());
    EXPECT_TRUE(Has("displayed max-inter"));
    EXPECT_TRUE(Has("revenue max-inter"));
    RunFor(3);
    EXPECT_TRUE(Has("hidden max-inter"));
}

TEST_F(MaxTest, RewardComesBeforeHiddenAndNotWhenClosedEarly) {
    auto& max = MaxSdk::Instance();
    max.LoadRewardedAd(kRewarded);
    RunFor(1);
    max.ShowRewardedAd(kRewarded);
    RunFor(8);
    ASSERT_TRUE(Has("reward max-rewarded 1"));
    ASSERT_TRUE(Has("hidden max-rewarded"));
    // The assertions above guarantee that both entries exist, so this compares real positions and
    // not the end of the list.
    EXPECT_LT(std::find(events.begin(), events.end(), "reward max-rewarded 1"),
              std::find(events.begin(), events.end(), "hidden max-rewarded"));

    // The first round left a reward and a hidden entry that would spoil the checks of the second.
    events.clear();
    max.LoadRewardedAd(kRewarded);
    RunFor(1);
    max.ShowRewardedAd(kRewarded);
    RunFor(1);
    EXPECT_TRUE(FullScreenAdPresenter::Instance().Close());
    // Closed after 1 s, the ad gets the same 8 s as the full run, so a reward that was merely
    // delayed would show up here.
    RunFor(8);
    EXPECT_TRUE(Has("hidden max-rewarded"));
    EXPECT_FALSE(Has("reward max-rewarded 1"));
}

TEST_F(MaxTest, BannerLoadsRefreshesAndShowsOnlyWhenAsked) {
    Script().Merge({{"max", {{"units", {{"max-banner", {{"refresh", 5}}}}}}}});
    auto& max = MaxSdk::Instance();
    max.CreateBanner("max-banner", MaxBannerPosition::BottomCenter);
    RunFor(1);
    EXPECT_EQ(Count("banner loaded max-banner"), 1);
    EXPECT_FALSE(FullScreenAdPresenter::Instance().Banner());
    max.ShowBanner("max-banner");
    EXPECT_TRUE(FullScreenAdPresenter::Instance().Banner());
    // With a refresh every 5 s and the first load within the first second, 7 s in total hold
    // exactly one refresh, hence a count of 2.
    RunFor(6);
    EXPECT_EQ(Count("banner loaded max-banner"), 2);
    max.HideBanner("max-banner");
    EXPECT_FALSE(FullScreenAdPresenter::Instance().Banner());
    max.DestroyBanner("max-banner");
    // Two more refreshes would fit into 12 s, so an unchanged count shows that destroying the
    // banner ended them.
    RunFor(12);
    EXPECT_EQ(Count("banner loaded max-banner"), 2);
}

}  // namespace
}  // namespace engine::services::testing

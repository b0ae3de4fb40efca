/*
 * Plays a rewarded test ad in a booted headless game and checks the overlay drawn for it. A test
 * steps past start-up, has the helper load and show one ad, then steps game time, which decides
 * whether the countdown ends. The callbacks write into the helper, so it has to stay in place
 * while the harness steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/admob/FullScreenAds.h"
#include "tests/support/Harness.h"

using namespace engine::services;

namespace {

// Loads and shows one rewarded test ad; reports whether the reward arrived.
struct RewardedRun {
    std::shared_ptr<RewardedAd> ad;
    bool rewarded = false;

    void Start(harness::Harness& h) {
        RewardedAd::Load("test-rewarded", {}, [this](std::shared_ptr<RewardedAd> loaded, std::optional<LoadAdError> error) {
            ASSERT_FALSE(error.has_value());
            ad = std::move(loaded);
        });
        // The load answers through the callback above, so frames are stepped until it has filled
        // ad; Show reads through that pointer.
        ASSERT_TRUE(h.StepUntil([this] { return ad != nullptr; }, 5));
        ad->Show([this](const Reward&) { rewarded = true; });
        h.StepFrames(3);
    }
};

}  // namespace

TEST(AdOverlay, ShowsAboveTheGameAndTheBackKeyClosesItWithoutReward) {
    harness::Harness h;
    h.Step(8);  // start-up done, home scene shown
    RewardedRun run;
    run.Start(h);
    ASSERT_TRUE(FullScreenAdPresenter::Instance().IsShowing());
    EXPECT_NE(h.Find("AdOverlay/TestAd"), nullptr) << "the overlay is drawn while the ad shows";
    h.Step(1.5);
    h.PressBack();
    h.Step(0.5);
    EXPECT_FALSE(FullScreenAdPresenter::Instance().IsShowing());
    EXPECT_EQ(h.Find("AdOverlay/TestAd"), nullptr);
    // With the 1.5 s and 0.5 s above this makes 8 s, the time after which the next test sees its
    // reward.
    h.Step(6);
    EXPECT_FALSE(run.rewarded) << "an ad closed before its countdown pays nothing";
}

TEST(AdOverlay, ARewardedAdLeftToRunPaysOnce) {
    harness::Harness h;
    h.Step(8);
    RewardedRun run;
    run.Start(h);
    h.Step(8);
    EXPECT_TRUE(run.rewarded);
    EXPECT_FALSE(FullScreenAdPresenter::Instance().IsShowing());
}

TEST(AdOverlay, Screenshot) {
    harness::Config config;
    config.render = true;
    harness::Harness h(config);
    h.Step(8);
    RewardedRun run;
    run.Start(h);
    h.Step(1);
    EXPECT_TRUE(h.Screenshot(testing::TempDir() + "torvane_test_ad.png"));
}

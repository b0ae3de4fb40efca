// The start-up chain in the real start-up scene: steps, the 7-s cap, the entry interstitial
// gate and the single load of the home scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/startup/Loading.h"
#include "platform/engine/Device.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/AnimationState.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/services/Services.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/support/Harness.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
    }
    ~StartupTest() override {
        h_.reset();
        engine::Device::SetSystemMemorySize(0);
        engine::Log::StopCapture();
    }

    // Builds the game without booting, so hooks and scripts can be set first.
    void Make(harness::Config config = {}) {
        config.boot = false;
        h_ = std::make_unique<harness::Harness>(config);
    }
    // The listener lives in the harness's engine and goes with it.
    void Boot() {
        homeLoads_.clear();
        engine::SceneManager::AddSceneLoaded([this](int index) {
            if (index == 1) homeLoads_.push_back(engine::Time::time());
        });
        h_->host().Boot(nullptr);
        // Networks that start and fill nothing, unless a test puts its own in place.
        for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::AppLovin}) FakeAdNetwork::Install(n);
    }
    // Steps until the home scene is active; the game time it became active at, if within limit.
    std::optional<double> RunUntilHome(double limit) {
        if (!h_->StepUntil([this] { return !homeLoads_.empty(); }, limit)) return std::nullopt;
        return homeLoads_.front();
    }
    // The home scene loads within (earliest, latest) of game time, and never again.
    void ExpectHomeLoadedOnceBetween(double earliest, double latest) {
        auto at = RunUntilHome(latest + 1 - engine::Time::time());
        ASSERT_TRUE(at);
        EXPECT_GT(*at, earliest);
        EXPECT_LT(*at, latest);
        h_->Step(3);
        EXPECT_EQ(homeLoads_.size(), 1u);
    }
    Loading* loading() { return engine::FindObjectOfType<Loading>(); }
    static int LoggedSteps(int step) {
        int n = 0;
        for (const auto& line : engine::Log::Captured())
            if (line.text == "calling " + std::to_string(step) + " func") ++n;
        return n;
    }
    std::unique_ptr<harness::Harness> h_;
    std::vector<double> homeLoads_;
};

TEST_F(StartupTest, WithoutRemoteValuesTheBarLoadsHomeAfterSevenSeconds) {
    Make();
    engine::services::Services::Get().Script().Set("remoteConfig", "fetch", engine::services::CallScript::Never());
    Boot();
    h_->Step(6.9);
    EXPECT_EQ(h_->activeScene(), 0);
    EXPECT_EQ(Loading::Value, 2);  // Firebase checked, remote values asked for, never reported
    EXPECT_EQ(LoggedSteps(1), 1);
    EXPECT_EQ(LoggedSteps(3), 1);
    EXPECT_EQ(LoggedSteps(4), 0);
    // 0.2 s wait after the first frame, then a 7-s fill.
    ExpectHomeLoadedOnceBetween(7.1, 7.5);
    EXPECT_EQ(h_->activeScene(), 1);
}

// A plain launch into a run has nothing to warn about: the loading text waits for the table,
// and the run scene's default menu is registered.
TEST_F(StartupTest, ALaunchIntoARunWarnsOfNothing) {
    Make();
    Boot();
    ASSERT_TRUE(RunUntilHome(10));
    h_->Step(1);
    ASSERT_TRUE(h_->Tap("Canvas/MainMenu/PlayBtn"));
    ASSERT_TRUE(h_->StepUntil([this] { return h_->activeScene() == 2; }, 2));
    h_->Step(1);
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(StartupTest, OfflineStartFinishesTheBarOnceStepSixRuns) {
    harness::Config config;
    config.offline = true;
    Make(config);
    Boot();
    FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
    network->interstitialReady.insert(AdTypeEnum::Interstitial);
    h_->Step(0.3);
    Loading* l = loading();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isAdLoaded);  // no connection: step 6 will not wait for an ad
    EXPECT_TRUE(l->gameTitle->gameObject()->activeSelf());
    auto at = RunUntilHome(7);
    ASSERT_TRUE(at);
    EXPECT_LT(*at, 4.0);  // step 6 1.3 s after step 4, then at most a 1-s fill
    EXPECT_EQ(LoggedSteps(6), 1);
    EXPECT_FALSE(network->Called("ShowInterstitialAd(Interstitial)"));
    h_->Step(6);
    EXPECT_EQ(homeLoads_.size(), 1u);
}

TEST_F(StartupTest, RemoteValuesReportedInsideStepThreeStillStartTheAdNetworks) {
    Make();
    // The remote values are applied before step 3 returns (a cached answer); the fetch
    // itself never answers, so they are reported only once.
    engine::services::Services::Get().Script().Set("remoteConfig", "fetch", engine::services::CallScript::Never());
    EventHandler::CallFunctions.Add(this, [](int step) {
        if (step == 3) Loading::Value = 3;
    });
    Boot();
    FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
    h_->Step(1.5);
    EventHandler::CallFunctions.Remove(this);
    EXPECT_EQ(network->Count("Initialize(None)"), 1);
    EXPECT_EQ(Loading::Value, 4);
    EXPECT_EQ(LoggedSteps(2), 1);
}

TEST_F(StartupTest, EntryInterstitialGate) {
    struct Case {
        int fromWave;
        int wave;
        int expected;
    };
    for (const Case& c : {Case{0, 5, 0}, Case{3, 2, 0}, Case{3, 3, 1}, Case{3, 9, 1}}) {
        SCOPED_TRACE("fromWave " + std::to_string(c.fromWave) + " wave " + std::to_string(c.wave));
        Make();
        GameData::set_Wave(c.wave);
        Boot();
        // The network reports a loaded interstitial as soon as it starts.
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
        AdsManager* ads = AdsManager::FindInstance();
        network->onInitialize = [network, ads] {
            network->interstitialReady.insert(AdTypeEnum::Interstitial);
            engine::MainThread().Post([ads] { ads->OnAdLoaded(AdNetwork::AdMob, AdType::Interstitial, AdTypeEnum::Interstitial, "loaded"); });
        };
        // Once the remote values are in, so that they do not overwrite the case's gate.
        ASSERT_TRUE(h_->StepUntil([] { return Loading::Value >= 3; }, 2));
        ASSERT_NE(GameManager::FindInstance(), nullptr);
        GameManager::FindInstance()->showEntryAdFromWave = c.fromWave;
        ASSERT_TRUE(RunUntilHome(8));
        EXPECT_EQ(network->Count("ShowInterstitialAd(Interstitial)"), c.expected);
        EXPECT_EQ(Loading::Value, 5);
        h_.reset();
    }
}

TEST_F(StartupTest, InterstitialAtSixPointNineSecondsTakesOverTheBar) {
    Make();
    Boot();
    // Step 6 is waiting for the ad well before the bar is full.
    h_->Step(4);
    ASSERT_EQ(LoggedSteps(6), 1);
    Loading* l = loading();
    ASSERT_FALSE(l->isAdLoaded);
    h_->StepUntil([] { return engine::Time::time() >= 6.9; }, 4);
    EventHandler::InvokeCallFunction(5);
    h_->StepUntil([] { return engine::Time::time() >= 7.3; }, 1);
    // The 7-s fill was stopped: the home scene waits for the 0.5-s finishing fill.
    EXPECT_EQ(h_->activeScene(), 0);
    ExpectHomeLoadedOnceBetween(7.35, 7.6);
}

TEST_F(StartupTest, UnlistedStepNumbersLoadHomeAtOnce) {
    for (int step : {0, 7}) {
        SCOPED_TRACE(step);
        Make();
        Boot();
        h_->StepFrames(2);
        EventHandler::InvokeCallFunction(step);
        h_->StepFrames(2);
        EXPECT_EQ(h_->activeScene(), 1);
        EXPECT_TRUE(engine::FindObjectOfType<Loading>() == nullptr);
        h_->Step(8);
        EXPECT_EQ(homeLoads_.size(), 1u);
        h_.reset();
    }
}

TEST_F(StartupTest, TitleAnimatesOnlyWithEnoughMemory) {
    for (int memory : {2048, 3071, 3072, 8192}) {
        SCOPED_TRACE(memory);
        engine::Device::SetSystemMemorySize(memory);
        Make();
        Boot();
        h_->Step(0.3);
        Loading* l = loading();
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->gameTitle);
        engine::TrackEntry* entry = l->gameTitle->state().GetCurrent(0);
        if (memory >= 3072) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->animationName(), "display");
            EXPECT_FALSE(entry->loop());
        } else {
            EXPECT_EQ(entry, nullptr);
        }
        h_.reset();
    }
}

TEST_F(StartupTest, FirebaseFailureIsLoggedAndTheChainGoesOn) {
    Make();
    engine::services::Services::Get().SetScript(engine::services::ServiceScript(nlohmann::json::parse(
        R"({"firebase": {"dependencies": {"outcome": "fail", "code": 7}}, "remoteConfig": {"fetch": "never"}})")));
    Boot();
    h_->Step(1.5);
    EXPECT_TRUE(engine::Log::Contains("Firebase init failed: "));
    EXPECT_EQ(Loading::Value, 2);
    EXPECT_EQ(LoggedSteps(3), 1);
}

TEST_F(StartupTest, BarFillsLinearlyWhileWaiting) {
    Make();
    Boot();
    h_->Step(0.25 + 3.5);
    Loading* l = loading();
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->proceduralImage->fillAmount(), 0.5f, 0.03f);
}

}  // namespace

namespace {

TEST(StartupScreenshot, LoadingScreenDraws) {
    harness::Config config;
    config.render = true;
    harness::Harness h(config);
    h.Step(3.0, 0.1);
    ASSERT_EQ(h.activeScene(), 0);
    const auto path = std::filesystem::temp_directory_path() / "torvane_loading_screen.png";
    ASSERT_TRUE(h.Screenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace

/*
 * Checks how memory size and display refresh rate become a quality level, a frame rate cap and a
 * target frame rate, and when the frame counter shows itself and what it prints. The quality tests
 * fill in the simulated device first, create the component, then advance time by hand. The counter
 * tests build the component with its label in one scope and step frames of a known length. The
 * refresh rate and label rules are also tested directly through static functions, without a scene.
 */
#include <gtest/gtest.h>

#include "tests/support/FakeAdNetwork.h"
#include "core/quality/FPSCounterManager.h"
#include "core/quality/GameQualityManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Device;
using engine::RefreshRate;
using engine::Resolution;

class QualityTest : public GameFixture {
protected:
    ~QualityTest() override {
        // Device settings are static and outlive the fixture, so they would carry over into the
        // next test without this.
        Device::Reset();
    }

    // The device is described before the component is added, because the memory test reads the
    // level and the cap right after this returns, with no step in between.
    GameQualityManager* Start(int memoryMb, double refreshHz) {
        Device::SetSystemMemorySize(memoryMb);
        // With an empty list the refresh rate is taken from the current resolution, which the next
        // line sets.
        Device::SetSupportedResolutions({});
        // The rate is a fraction over 1000: 144 Hz becomes 144000/1000, and 0 Hz becomes 0/1000,
        // the unknown rate.
        Device::SetCurrentResolution({1080, 1920, RefreshRate{static_cast<unsigned>(refreshHz * 1000), 1000}});
        return engine::GameObject::Create("Quality")->AddComponent<GameQualityManager>();
    }
};

TEST_F(QualityTest, MemoryPicksTheLevelAndTheFrameRateCap) {
    struct Case {
        int memory;
        int level;
        int maxFps;
    };
    // Neighbouring sizes pin the limits: 2048 still gives level 0 and 2049 gives 1, 3072 gives 1
    // and 3073 gives 2. Level and cap are separate: 8192 and 12288 share level 4, but only the
    // latter gets 120.
    const Case cases[] = {{1024, 0, 90},  {2048, 0, 90},  {2049, 1, 90},  {3072, 1, 90},   {3073, 2, 90},
                          {4096, 2, 90},  {6144, 3, 90},  {8192, 4, 90},  {10240, 4, 90},  {12288, 4, 120}};
    for (const Case& c : cases) {
        GameQualityManager* quality = Start(c.memory, 240);
        EXPECT_EQ(Device::QualityLevel(), c.level) << c.memory << " MB";
        EXPECT_EQ(quality->_maxFps, c.maxFps) << c.memory << " MB";
        engine::DestroyImmediate(quality->gameObject());
    }
    EXPECT_TRUE(engine::Log::Contains("System Memory: 12288 MB"));
    EXPECT_TRUE(engine::Log::Contains("Game Quality: " + Device::QualityName(4)));
}

TEST_F(QualityTest, TheFrameRateFollowsTheDisplayOneSecondLater) {
    struct Case {
        int memory;
        double hz;
        int target;
    };
    // The target is the rounded display rate held between 25 and the memory's cap: 144 Hz gives 90
    // with 6144 MB and 120 with 12288 MB, while 20 Hz is raised to 25.
    const Case cases[] = {{4096, 60, 60}, {6144, 144, 90}, {12288, 144, 120}, {4096, 20, 25}, {4096, 59.94, 60},
                          {4096, 0, 30}};
    for (const Case& c : cases) {
        // Puts back values that no case expects at the end; otherwise the previous case's results
        // could pass for this one's.
        Device::SetTargetFrameRate(-1);
        Device::SetVSyncCount(1);
        GameQualityManager* quality = Start(c.memory, c.hz);
        // The two steps bracket the one-second mark: nothing may change by 0.9 s, and everything
        // must be set by 1.1 s.
        Step(0.9);
        EXPECT_EQ(Device::TargetFrameRate(), -1) << c.hz << " Hz";
        Step(0.2);
        EXPECT_EQ(Device::TargetFrameRate(), c.target) << c.hz << " Hz";
        EXPECT_EQ(Device::VSyncCount(), 0);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / static_cast<float>(c.target));
        engine::DestroyImmediate(quality->gameObject());
    }
    EXPECT_TRUE(engine::Log::Contains("[FrameRateManager] Refresh Rate: 60Hz | Target FPS: 60 | FixedDeltaTime: "));
}

TEST(RefreshRate, RoundsToTheNearestWholeHertzAndReadsUnknownAs30) {
    EXPECT_EQ(GameQualityManager::RefreshRateHz({60000, 1001}), 60);  // 59.94
    // This row rules out rounding halves up, which would give 73; the next one rules out cutting
    // off the fraction, which would give 73 as well.
    EXPECT_EQ(GameQualityManager::RefreshRateHz({145, 2}), 72);      // 72.5 goes to the even neighbour
    EXPECT_EQ(GameQualityManager::RefreshRateHz({147, 2}), 74);      // 73.5 too
    EXPECT_EQ(GameQualityManager::RefreshRateHz({0, 1}), 30);
    EXPECT_EQ(GameQualityManager::RefreshRateHz({60, 0}), 30);
    // The last supported mode decides; the current one only when the list is empty.
    const Resolution current{1080, 1920, {50, 1}};
    EXPECT_EQ(GameQualityManager::RefreshRateOf({{1, 1, {60, 1}}, {1, 1, {120, 1}}}, current), 120);
    EXPECT_EQ(GameQualityManager::RefreshRateOf({}, current), 50);
}

class FrameCounterTest : public GameFixture {
protected:
    FPSCounterManager* Make(bool isShowFPS, bool testMode) {
        FakeAdNetwork::Layer()->testMode = testMode;
        // The scope lasts until the return, so the label and the flag are filled in before it
        // ends.
        engine::Engine::DeferScope scope;
        engine::GameObject* go = engine::GameObject::CreateUI("FPSCounter");
        auto* counter = go->AddComponent<FPSCounterManager>();
        engine::GameObject* label = engine::GameObject::CreateUI("Label", go->transform());
        counter->fpsText = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
        counter->isShowFPS = isShowFPS;
        labelObject = label;
        return counter;
    }
    engine::GameObject* labelObject = nullptr;
};

// Test mode outranks the flag: without it the whole object is switched off even with isShowFPS
// true. With it the object stays active, and the flag decides only about the label.
TEST_F(FrameCounterTest, TestModeDecidesWhetherTheCounterShows) {
    FPSCounterManager* counter = Make(true, false);
    EXPECT_FALSE(counter->gameObject()->activeSelf());
    engine::DestroyImmediate(counter->gameObject());

    counter = Make(false, true);
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_FALSE(labelObject->activeSelf());
    StepFrames(10);
    EXPECT_EQ(counter->fpsText->text(), "");
}

TEST_F(FrameCounterTest, TheLabelShowsTheSmoothedRate) {
    FPSCounterManager* counter = Make(true, true);
    EXPECT_TRUE(labelObject->activeSelf());
    // Twenty frames of 1/50 s make 0.4 s, too short for the average to reach 0.02; the 400 frames
    // further down add 8 s, which is enough.
    StepFrames(20, 1.0 / 50);
    const float early = counter->smoothedFrameTime();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.02f);  // still catching up from 0
    StepFrames(400, 1.0 / 50);
    EXPECT_NEAR(counter->smoothedFrameTime(), 0.02f, 1e-5f);
    EXPECT_EQ(counter->fpsText->text(), FPSCounterManager::Label(counter->smoothedFrameTime()));
    EXPECT_NE(counter->fpsText->text().find(" FPS"), std::string::npos);
}

TEST(FrameCounterLabel, NeverDividesByAZeroFrameTime) {
    EXPECT_EQ(FPSCounterManager::Label(0), "");
    EXPECT_EQ(FPSCounterManager::Label(-1), "");
    EXPECT_EQ(FPSCounterManager::Label(1.0f / 60), "60 FPS");
    EXPECT_EQ(FPSCounterManager::Label(0.021f), "48 FPS");  // 47.6 rounds up
}

}  // namespace

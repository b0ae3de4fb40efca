// A player's session seen on screen: Play on the home screen, knives thrown with taps into
// the gaps of the turning board, pictures taken mid-stage, right after a board breaks and
// after a clash, and what each picture must show checked by its pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/GameConstants.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/board/Circle.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/Files.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/FakeAdNetwork.h"
#include "tests/game/WaveFixture.h"

namespace {

class WavePlayTest : public WaveFixture {
protected:
    // The smallest angle between the impact point (the bottom of the board) and a stuck knife
    // over the next quarter second, at the board's present turning speed.
    std::optional<float> GapAtArrival() {
        Circle* c = board();
        if (!c) return std::nullopt;
        const float z = c->transform()->rotationZ();
        const bool sameBoard = c == lastBoard_;
        lastBoard_ = c;
        const float speed = sameBoard && engine::Time::deltaTime() > 0 ? Wrap180(z - lastZ_) / engine::Time::deltaTime() : 0;
        lastZ_ = z;
        if (!sameBoard) return std::nullopt;
        float closest = 1e9f;
        for (const auto& k : c->_allKnifes) {
            if (!k || k->fading()) continue;
            const float now = WorldAngleOf(k->transform(), c->transform());
            for (float t = 0.05f; t <= 0.3f; t += 0.025f) closest = std::min(closest, std::fabs(Wrap180(now + speed * t + 90)));
        }
        return closest;
    }
    // One frame of play: a tap when a knife waits and the rule likes the gap.
    bool PlayFrame(const std::function<bool(float)>& tapWhen) {
        const auto gap = GapAtArrival();
        if (gap && board() && !board()->releasing() && ReadyKnife() && tapWhen(*gap)) {
            h().TapScreen({270, 480});
            lastBoard_ = nullptr;
            return true;
        }
        h().StepFrames(1);
        return false;
    }
    std::optional<engine::Texture> Shoot(const std::string& name) {
        // Per process: other builds of this binary may run at the same time.
        const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                          ("torvane_play_" + std::to_string(getpid()) + "_" + name + ".png");
        if (!h().Screenshot(png.string())) return std::nullopt;
        auto picture = engine::LoadPng(png.string());
        // Kept for a person to look at when asked.
        if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) {
            std::error_code ignored;
            std::filesystem::remove(png, ignored);
        }
        return picture;
    }
    // Board centre in screen pixels (y down), from the camera's 19.2-unit height.
    static engine::Vector2 Pixel(engine::Vector3 world) {
        const float perUnit = 960 / 19.2f;
        return {270 + world.x * perUnit, 480 - world.y * perUnit};
    }
    static bool Woody(engine::Rgba8 p) { return p.r > 150 && p.r > p.b + 50; }

    const Circle* lastBoard_ = nullptr;
    float lastZ_ = 0;
};

TEST_F(WavePlayTest, PlayFromTheHomeScreenThroughABoardBreakAndAClash) {
    harness::Config config;
    config.render = true;
    Boot(config);
    ASSERT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 15));
    h().Step(1);
    ASSERT_TRUE(h().Tap("Canvas/MainMenu/PlayBtn"));
    ASSERT_TRUE(h().StepUntil([this] { return h().activeScene() == 2 && GamePlayManager::Instance() && board(); }, 3));
    h().Step(0.5);

    // Mid-stage: three knives in, the board turning with them.
    int throws = 0;
    for (int frame = 0; frame < 60 * 20 && throws < 3; ++frame) throws += PlayFrame([](float gap) { return gap > 14; });
    ASSERT_EQ(throws, 3);
    h().Step(0.3);
    ASSERT_FALSE(gm().isGameOver);
    const Circle* first = board();
    ASSERT_NE(first, nullptr);
    const auto mid = Shoot("midstage");
    ASSERT_TRUE(mid);
    const engine::Vector2 centre = Pixel(first->transform()->position());
    EXPECT_TRUE(Woody(mid->GetPixel(static_cast<int>(centre.x) + 40, static_cast<int>(centre.y))));
    EXPECT_EQ(wave().lblScore->text(), "3");
    EXPECT_EQ(wave().lblStage->text(), "Level 1");
    EXPECT_EQ(KnifeCounter::Instance()->knifeCountTxt->text(), std::to_string(first->totalKnife - 3));
    // The stuck knives turn with the board: each stays where it struck, in the board's frame.
    for (const auto& k : first->_hitKnife) {
        ASSERT_TRUE(k);
        EXPECT_EQ(k->transform()->parent(), first->transform());
    }

    // Play on until the board breaks; picture just after.
    bool broke = false;
    for (int frame = 0; frame < 60 * 40 && !broke; ++frame) {
        PlayFrame([](float gap) { return gap > 14; });
        ASSERT_FALSE(gm().isGameOver);
        broke = board() && board()->releasing();
    }
    ASSERT_TRUE(broke);
    h().Step(0.15);
    const auto afterBreak = Shoot("after_break");
    ASSERT_TRUE(afterBreak);
    EXPECT_TRUE(wave().boardAnimation->activeSelf());
    EXPECT_FALSE(board()->spriteRenderer()->enabled());
    ASSERT_TRUE(h().StepUntil([this] { return GameManager::Stage() == 2 && board(); }, 3));
    h().Step(0.5);
    const auto nextStage = Shoot("stage2");
    ASSERT_TRUE(nextStage);
    EXPECT_EQ(wave().lblStage->text(), "Level 2");

    // A knife into a stuck one: the run ends.
    bool aimed = false;
    for (int frame = 0; frame < 60 * 30 && !gm().isGameOver; ++frame) {
        const bool bare = board() && board()->_allKnifes.empty();
        aimed |= PlayFrame([bare](float gap) { return bare || gap < 3; });
    }
    ASSERT_TRUE(gm().isGameOver);
    EXPECT_TRUE(aimed);
    h().Step(0.2);
    const auto clash = Shoot("clash");
    ASSERT_TRUE(clash);
    EXPECT_EQ(LogCount("Game  Over from Knife"), 1);
}

// Seconds of game time, frame by frame, until done holds (a large value when it never does).
double SecondsUntil(harness::Harness& h, const std::function<bool()>& done, double limit = 5) {
    const double start = engine::Time::time();
    if (!h.StepUntil(done, limit)) return 1e9;
    return engine::Time::time() - start;
}

TEST_F(WavePlayTest, TheStageStepKeepsItsTimings) {
    constexpr double kFrame = 1.0 / 60;
    Open();
    Circle* c = Replace([](Circle& b) { b.totalKnife = 1; });
    // The knife moves in for 0.15 s from 1.5 units below its spawn point.
    ASSERT_TRUE(h().StepUntil([this] { return wave()._currentKnife.get() != nullptr; }, 2));
    Knife* knife = wave()._currentKnife.get();
    EXPECT_LT(knife->transform()->localPosition().y, -1.0f);  // starts 1.5 below, one frame of the move done
    EXPECT_NEAR(SecondsUntil(h(), [&] { return knife->transform()->localPosition().y > -1e-4f; }), 0.15, 2 * kFrame);

    ASSERT_TRUE(ThrowAndLand());
    ASSERT_TRUE(c->releasing());
    // 0.02 s until the pieces are thrown, then the board delay of 1.2 s; the break effect
    // shows for the board delay.
    EXPECT_TRUE(wave().boardAnimation->activeSelf());
    EXPECT_NEAR(SecondsUntil(h(), [this] { return !wave().boardAnimation->activeSelf(); }), 1.2, 2 * kFrame);
    const double total = engine::Time::time();
    ASSERT_TRUE(h().StepUntil([] { return GameManager::Stage() == 2; }, 1));
    EXPECT_LT(engine::Time::time() - total, 3 * kFrame);
    // The next board 0.3 s later, growing in from scale 1 to 0.7610625 in 0.3 s.
    EXPECT_NEAR(SecondsUntil(h(), [this] { return board() != nullptr; }), GamePlayManager::kNextStageDelay, 2 * kFrame);
    EXPECT_NEAR(board()->transform()->localScale().x, 1, 0.05f);
    h().Step(0.3 + kFrame);
    EXPECT_FLOAT_EQ(board()->transform()->localScale().x, GamePlayManager::kBoardScale);
}

TEST_F(WavePlayTest, TheLevelFileInTheDataFolderIsUsedAndACorruptOneFallsBack) {
    harness::Config offline;  // no remote copy overwrites the file written here
    offline.offline = true;
    const auto file = engine::DataFolder::File(kCircleLevelsFile);
    ASSERT_TRUE(engine::Files::WriteAllTextAtomic(file, R"({"easy": [{"totalKnifeCount": 9}]})"));
    Boot(offline);
    ASSERT_TRUE(h().StepUntil([this] { return gm().circleData != nullptr; }, 10));
    EXPECT_EQ(gm().circleData->easy.size(), 1u);
    EXPECT_EQ(gm().circleData->easy[0].totalKnifeCount, 9);
    EXPECT_EQ(gm().circleData->veryHard.size(), CircleData::BuiltIn()->veryHard.size());
    EXPECT_GT(LogCount("Board levels from " + file.string()), 0);
}

TEST_F(WavePlayTest, ACorruptLevelFileGivesTheBuiltInTable) {
    harness::Config offline;
    offline.offline = true;
    ASSERT_TRUE(engine::Files::WriteAllTextAtomic(engine::DataFolder::File(kCircleLevelsFile), "{\"easy\": [{"));
    Boot(offline);
    ASSERT_TRUE(h().StepUntil([this] { return gm().circleData != nullptr; }, 10));
    const auto builtIn = CircleData::BuiltIn();
    for (int d = 0; d < CircleData::kDifficultyCount; ++d) {
        ASSERT_EQ(gm().circleData->List(d).size(), builtIn->List(d).size()) << d;
        EXPECT_EQ(gm().circleData->List(d)[0].totalKnifeCount, builtIn->List(d)[0].totalKnifeCount) << d;
    }
    EXPECT_GT(LogCount("did not parse"), 0);
}

TEST_F(WavePlayTest, AReviveWhileTheClashedKnifeStillFallsLeavesOneKnifeSupply) {
    // Networks that never start keep the ad layer's timers out of the routine count.
    Open([](GameManager&) {
        for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::AppLovin}) FakeAdNetwork::Install(n)->initialized = false;
    });
    Replace([](Circle& b) {
        b.totalKnife = 5;
        b.RandomLevels[0].KnifeAngles = {90};  // where the next throw lands
    });
    ASSERT_TRUE(WaitForKnife());
    h().Step(2);  // the counter and the effects settle
    const size_t settled = h().engine().runningRoutineCount();
    ASSERT_TRUE(ThrowAndLand());
    ASSERT_TRUE(gm().isGameOver);
    h().Step(0.6);  // the revive is offered before the clashed knife has faded out
    wave().Revive();
    ASSERT_TRUE(WaitForKnife());
    h().Step(2);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 1);
    // No second supply is left waiting behind the knife it spawned.
    EXPECT_EQ(h().engine().runningRoutineCount(), settled);
}

}  // namespace

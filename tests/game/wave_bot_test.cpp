// A scripted player: it watches the board turn, predicts where the stuck knives will be when
// a knife thrown now arrives, and taps only into a gap (or, to lose, right at a knife).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "gameplay/board/Circle.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "tests/game/WaveFixture.h"

namespace {

float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

class WaveBot {
public:
    explicit WaveBot(WaveFixture& fixture, GamePlayManager& wave) : f_(fixture), wave_(wave) {}

    // Samples the board's angle once per frame (unwrapped, degrees).
    void Observe() {
        Circle* c = wave_.currentCircle.get();
        // By id: a new board may take the freed memory of the one before it.
        const int id = c ? c->GetInstanceID() : 0;
        if (id != boardId_) {
            boardId_ = id;
            history_.clear();
        }
        board_ = c;
        if (!c) return;
        float z = c->transform()->rotationZ();
        if (!history_.empty()) z = history_.back() + Wrap180(z - history_.back());
        history_.push_back(z);
        if (history_.size() > 3) history_.pop_front();
    }
    void Forget() { history_.clear(); }

    // The smallest gap (degrees) between the impact point and a stuck knife over the window
    // [from, to] seconds from now in which a knife thrown now arrives; huge on a bare board,
    // none before three samples.
    std::optional<float> ClosestKnife(float from = 0.08f, float to = 0.26f) const {
        if (!board_ || history_.size() < 3) return std::nullopt;
        const float dt = engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : 1 / 60.0f;
        const float w = (history_[2] - history_[1]) / dt;
        const float a = (history_[2] - 2 * history_[1] + history_[0]) / (dt * dt);
        float closest = 1e9f;
        for (const auto& k : board_->_allKnifes) {
            if (!k || k->fading()) continue;
            const float now = WaveFixture::WorldAngleOf(k->transform(), board_->transform());
            for (float t = from; t <= to + 1e-4f; t += 0.02f) {
                const float at = now + w * t + 0.5f * a * t * t;
                closest = std::min(closest, std::fabs(Wrap180(at + 90.0f)));
            }
        }
        return closest;
    }

    // Steps one frame, or throws when the rule says so of the gap at arrival; true when it threw.
    bool Play(const std::function<bool(float)>& throwWhen, bool atArrival = false) {
        Observe();
        const auto closest = atArrival ? ClosestKnife(kArrival, kArrival) : ClosestKnife();
        const Circle* c = board_;
        if (closest && c && !c->releasing() && f_.ReadyKnife() && throwWhen(*closest)) {
            f_.h().TapScreen({270, 480});
            Forget();
            return true;
        }
        f_.h().StepFrames(1);
        return false;
    }

private:
    // A tap reaches the knife on the next frame; the flight to the rim takes about 0.11 s.
    static constexpr float kArrival = 0.125f;

    WaveFixture& f_;
    GamePlayManager& wave_;
    const Circle* board_ = nullptr;
    int boardId_ = 0;
    std::deque<float> history_;
};

class WaveBotTest : public WaveFixture {};

TEST_F(WaveBotTest, ABotPlaysTheFirstWaveThroughItsFifthStage) {
    Open();
    ASSERT_EQ(GameData::Wave(), 1);
    WaveBot bot(*this, wave());
    int throws = 0, knivesAsked = 0;
    // By id: a new board may take the freed memory of the one before it.
    int counted = 0;
    bool fifthCleared = false;
    for (int frame = 0; frame < 60 * 240 && !fifthCleared; ++frame) {
        ASSERT_FALSE(gm().isGameOver) << "clash at stage " << GameManager::Stage() << " after " << throws << " throws";
        if (board() && board()->GetInstanceID() != counted) {
            counted = board()->GetInstanceID();
            knivesAsked += board()->totalKnife;
        }
        throws += bot.Play([](float gap) { return gap > 12; });
        fifthCleared = LogCount("Menu BossDefeat that has not been registered") > 0;
    }
    ASSERT_TRUE(fifthCleared) << "stage " << GameManager::Stage();
    EXPECT_EQ(GameManager::Stage(), 6);
    EXPECT_EQ(throws, knivesAsked);
    EXPECT_EQ(GameManager::Score(), knivesAsked);
    EXPECT_EQ(LogCount("Next Level"), 5);
    EXPECT_EQ(LogCount("No boss was chosen; a plain board stands in"), 1);
}

TEST_F(WaveBotTest, ABotThatAimsAtAStuckKnifeLosesTheRun) {
    Open();
    WaveBot bot(*this, wave());
    // First a knife into the bare board, then one straight at it when it comes round.
    bool aimed = false;
    for (int frame = 0; frame < 60 * 30 && !gm().isGameOver; ++frame) {
        const bool bare = board() && board()->_allKnifes.empty();
        aimed |= bot.Play([bare](float gap) { return bare || gap < 2; }, !bare) && !bare;
    }
    ASSERT_TRUE(gm().isGameOver);
    EXPECT_TRUE(aimed);
    EXPECT_EQ(GameManager::Score(), 1);
    EXPECT_EQ(LogCount("Game  Over from Knife"), 1);
    h().Step(0.6);
    EXPECT_EQ(LogCount("Menu Revive that has not been registered"), 1);
    h().Step(2);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 0);
    EXPECT_EQ(GameManager::Stage(), 1);
}

TEST_F(WaveBotTest, AScreenshotMidStageShowsTheBoardKnivesApplesCounterAndLabels) {
    harness::Config config;
    config.render = true;
    Open({}, config);
    Replace([](Circle& b) {
        b.totalKnife = 8;
        b.RandomRotation = {{3, 360, Circle::CurveFromName("Linear")}};
        b.RandomLevels = {{1, {200, 340}, {20, 140}}};
    });
    WaveBot bot(*this, wave());
    int throws = 0;
    for (int frame = 0; frame < 240 && throws < 3; ++frame) throws += bot.Play([](float gap) { return gap > 14; });
    ASSERT_EQ(throws, 3);
    h().Step(0.25);
    // Per process: other builds of this binary may run at the same time.
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("torvane_wave_midstage_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(h().Screenshot(png.string()));
    const auto image = engine::LoadPng(png.string());
    std::error_code ignored;
    std::filesystem::remove(png, ignored);
    ASSERT_TRUE(image);
    // Wood beside the board's centre (world (0, 2) is pixel (270, 380)), the dark sky below it.
    const engine::Rgba8 wood = image->GetPixel(330, 380);
    EXPECT_GT(wood.r, 180);
    EXPECT_GT(wood.r, wood.b + 60);
    const engine::Rgba8 sky = image->GetPixel(150, 620);
    EXPECT_LT(sky.r, 80);
    EXPECT_EQ(board()->_allKnifes.size(), 5u);
    EXPECT_EQ(KnifeCounter::Instance()->knifeCountTxt->text(), "5");
    EXPECT_EQ(wave().lblScore->text(), "3");
}

}  // namespace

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
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/board/Circle.h"
#include "gameplay/boss/BossDefeatMenu.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/services/leaderboard/CloudAuth.h"
#include "platform/services/leaderboard/CloudLeaderboard.h"
#include "platform/services/leaderboard/LeaderboardStore.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/WaveFixture.h"

namespace {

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
        if (!history_.empty()) z = history_.back() + WaveFixture::Wrap180(z - history_.back());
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
                closest = std::min(closest, std::fabs(WaveFixture::Wrap180(at + 90.0f)));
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

TEST_F(WaveBotTest, ABotBeatsTheFirstBossAndStartsTheSecondWave) {
    Open();
    ASSERT_EQ(GameData::Wave(), 1);
    // Signed in, so the wave's end reaches the stand-in leaderboard.
    LeaderBoardManager* leaderboard = LeaderBoardManager::FindInstance();
    ASSERT_NE(leaderboard, nullptr);
    std::vector<bool> signIn;
    leaderboard->ManualLogin([&signIn](bool ok) { signIn.push_back(ok); });
    ASSERT_TRUE(h().StepUntil([&] { return !signIn.empty(); }, 20));
    ASSERT_EQ(signIn, std::vector<bool>{true});
    MenuController& menus = *MenuController::Instance();
    WaveBot bot(*this, wave());
    int throws = 0, knivesAsked = 0;
    // By id: a new board may take the freed memory of the one before it.
    int counted = 0;
    bool cutInShown = false;
    std::string nameOverBoss;
    for (int frame = 0; frame < 60 * 240 && menus.Type() != MenuType::BossDefeat; ++frame) {
        ASSERT_FALSE(gm().isGameOver) << "clash at stage " << GameManager::Stage() << " after " << throws << " throws";
        if (board() && board()->GetInstanceID() != counted) {
            counted = board()->GetInstanceID();
            knivesAsked += board()->totalKnife;
        }
        cutInShown |= wave().bossFightStart->gameObject()->activeSelf();
        if (GameManager::Stage() == 5 && board() && wave().bossNameTxt->gameObject()->activeSelf())
            nameOverBoss = wave().bossNameTxt->text();
        throws += bot.Play([](float gap) { return gap > 12; });
    }
    ASSERT_EQ(menus.Type(), MenuType::BossDefeat) << "stage " << GameManager::Stage();
    EXPECT_TRUE(cutInShown);
    const std::string bossId = wave().currentBoss.bossId;
    EXPECT_TRUE(bossId == "Boss_Cheese" || bossId == "Boss_Cookie") << bossId;  // wave 1 meets entry 0
    EXPECT_EQ(nameOverBoss, wave().currentBoss.Bossname);
    EXPECT_EQ(GameManager::Stage(), 6);
    EXPECT_EQ(throws, knivesAsked);
    EXPECT_EQ(GameManager::Score(), knivesAsked);
    // What the wave's end stores: the wave, the high score and the boss counters.
    EXPECT_EQ(GameData::Wave(), 2);
    EXPECT_EQ(GameManager::HighScore(), knivesAsked);
    EXPECT_EQ(h().GetInt(bossId), 1);
    EXPECT_EQ(GameData::BossDefeat(), 1);
    EXPECT_EQ(LogCount("Next Level"), 5);
    EXPECT_FALSE(wave().bossNameTxt->gameObject()->activeSelf());

    // The boss-defeat screen: Next pays the wave reward and the next wave begins in the scene.
    const int apples = GameManager::Apple();
    const std::string next = "GamePlayCanvas/BossDefeatMenu/NextHolder/NextBtn";
    ASSERT_TRUE(h().StepUntil([&] { return h().Find(next) && h().Find(next)->activeInHierarchy(); }, 8));
    h().Step(3);
    DismissRatingPrompt();
    const int reward = menus.GetMenu(MenuType::BossDefeat)->GetComponent<BossDefeatMenu>()->_appleCount;
    ASSERT_TRUE(h().Tap(next));
    ASSERT_TRUE(h().StepUntil([&] { return menus.Type() == MenuType::Gameplay || menus.Type() == MenuType::None; }, 6));
    ASSERT_TRUE(h().StepUntil([&] { return board() != nullptr; }, 2));
    EXPECT_EQ(GameManager::Apple(), apples + reward);
    // The stand-in leaderboard holds the stored wave, sent at the wave's end.
    const auto submitted = engine::services::CloudLeaderboard::Instance().Store().Entry(
        "Wave", engine::services::CloudAuth::Instance().PlayerId());
    ASSERT_TRUE(submitted.has_value());
    EXPECT_EQ(submitted->score, 2);  // the stored wave after the boss

    EXPECT_GE(reward, 11);
    EXPECT_LE(reward, 18);
    EXPECT_EQ(GameManager::Stage(), 6);
    EXPECT_EQ(wave().difficulty, "Medium");
    EXPECT_NE(wave().waveText->GetComponent<engine::Text>()->text().find('2'), std::string::npos);
    EXPECT_TRUE(WaitForKnife());
    EXPECT_TRUE(ThrowAndLand());
    EXPECT_EQ(GameManager::Score(), knivesAsked + 1);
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
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Revive);
    h().Step(2);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 0);
    EXPECT_EQ(GameManager::Stage(), 1);
}

// On a board turning steadily: first a knife into the bare board, then one straight at a
// stuck knife when it comes round.
void PlayToLose(WaveFixture& f, WaveBot& bot) {
    f.Replace([](Circle& b) {
        b.totalKnife = 8;
        b.RandomRotation = {{3, 360, Circle::CurveFromName("Linear")}};
    });
    bot.Forget();
    for (int frame = 0; frame < 60 * 30 && !f.gm().isGameOver; ++frame) {
        const bool bare = f.board() && f.board()->_allKnifes.empty();
        bot.Play([bare](float gap) { return bare || gap < 2; }, !bare);
    }
}

TEST_F(WaveBotTest, ABotLosesIsRevivedByARewardedAdLosesAgainAndRestartsFromTheGameOverScreen) {
    // Through home, so the ad networks have started and a rewarded ad is loaded.
    Boot();
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 10));
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    gm().gameMode = GameMode::Normal;
    gm().rcScriptable->newReviveScreen = false;
    gm().rcScriptable->waveFailedScreen = false;
    engine::SceneManager::LoadScene(2);
    h().StepFrames(3);
    WaveBot bot(*this, wave());
    MenuController* menus = MenuController::Instance();

    PlayToLose(*this, bot);
    ASSERT_TRUE(gm().isGameOver) << "stage " << GameManager::Stage() << " score " << GameManager::Score() << " popup "
                                 << MenuTypeName(MenuControllerDdl::Instance()->Type()) << " ready " << (ReadyKnife() != nullptr);
    h().Step(0.7);
    ASSERT_EQ(menus->Type(), MenuType::Revive);
    const int spawned = wave().TotalSpawnKnife();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/ReviveMenu/Body/ContinueBtn"));
    ASSERT_TRUE(h().StepUntil([&] { return !gm().isGameOver; }, 10));
    h().Step(1);
    EXPECT_EQ(menus->Type(), MenuType::Gameplay);
    // The clashed knife is handed back: the same knife number waits again.
    EXPECT_EQ(wave().TotalSpawnKnife(), spawned);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 1);

    PlayToLose(*this, bot);
    ASSERT_TRUE(gm().isGameOver) << "stage " << GameManager::Stage() << " score " << GameManager::Score() << " spawned "
                                 << wave().TotalSpawnKnife() << " ready " << (ReadyKnife() != nullptr) << " knives "
                                 << (board() ? board()->_allKnifes.size() : 99);
    h().Step(0.7);
    ASSERT_EQ(menus->Type(), MenuType::Revive);
    // The refusal shows after the remote delay.
    const char* noThanks = "GamePlayCanvas/ReviveMenu/Body/NoThanksBtn";
    ASSERT_TRUE(h().StepUntil([&] { return h().Find(noThanks) && h().Find(noThanks)->activeInHierarchy(); }, 10));
    ASSERT_TRUE(h().Tap(noThanks));
    ASSERT_EQ(menus->Type(), MenuType::GameOver);
    h().Step(1);
    const int score = GameManager::Score();
    EXPECT_GT(score, 0);
    EXPECT_EQ(h().Find("GamePlayCanvas/GameOverMenu/Body/Card/Score")->GetComponent<engine::Text>()->text(),
              std::to_string(score));

    ASSERT_TRUE(h().Tap("GamePlayCanvas/GameOverMenu/Body/RestartBtn"));
    h().StepFrames(3);
    EXPECT_EQ(h().activeScene(), 2);
    EXPECT_EQ(gm().gameRestartCount, 1);
    EXPECT_EQ(GameManager::Score(), 0);
    EXPECT_EQ(GameManager::Stage(), 1);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    EXPECT_TRUE(WaitForKnife());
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

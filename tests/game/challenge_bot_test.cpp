// A scripted player through a challenge cycle (three boards and the boss) to the complete
// screen and on into the next level; the game-over screen of the challenge scene; and the
// pictures of the four themes, the complete screen and the revive offer.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string>

#include "core/GameData.h"
#include "core/localization/TextPro.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/runend/GameOverMenu.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/game/ChallengeFixture.h"

namespace {

// Watches the board turn and throws only when no stuck knife will be at the impact point
// (straight below the board) when a knife thrown now arrives.
class ChallengeBot {
public:
    // One call either throws and returns true, or steps a single frame and returns false. Callers
    // rely on both: they add the result to a throw count and loop on it to move time forward.
    bool Play(ChallengeGamePlayManager& mode, harness::Harness& h) {
        CircleChallenge* c = mode._currentCircle.get();
        const int id = c ? c->GetInstanceID() : 0;
        // A new board has another instance ID, and angles sampled on the old one would give a
        // false speed. No board counts as ID 0, so the samples are dropped in the gap between
        // boards too.
        if (id != boardId_) {
            boardId_ = id;
            history_.clear();
        }
        if (c) {
            float z = c->transform()->rotationZ();
            // Keeps the stored angle continuous across the wrap, so that differences give a true
            // speed. After 179, a reading of -179 gives Wrap180(-358) = 2 and is stored as 181,
            // not as a jump of -358.
            if (!history_.empty()) z = history_.back() + WaveFixture::Wrap180(z - history_.back());
            history_.push_back(z);
            if (history_.size() > 3) history_.pop_front();
        }
        const Knife* waiting = mode._currentKnife.get();
        // The knife must be unfired and no more than 0.01 below local height zero; one that sits
        // lower is not thrown yet.
        const bool ready = waiting && !waiting->isFire && waiting->transform()->localPosition().y > -0.01f;
        if (c && ready && !c->releasing() && Clear(*c)) {
            h.TapScreen({270, 480});
            // Forces three new samples before the next throw, so the earliest next tap is on the
            // third call after this one.
            history_.clear();
            return true;
        }
        h.StepFrames(1);
        return false;
    }

private:
    // Predicts each stuck knife's angle from the last three samples, taking the turn's
    // acceleration as constant. With fewer than three samples there is no acceleration to work
    // out, so the answer is no.
    bool Clear(const CircleChallenge& c) const {
        if (history_.size() < 3) return false;
        // A zero frame time would divide by zero below, so one sixtieth of a second takes its
        // place.
        const float dt = engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : 1 / 60.0f;
        // Samples 10, 12 and 15 at 60 frames a second give a speed of 3 * 60 = 180 degrees per
        // second and an acceleration of 1 * 3600.
        const float w = (history_[2] - history_[1]) / dt;
        const float a = (history_[2] - 2 * history_[1] + history_[0]) / (dt * dt);
        for (engine::Transform* child : c.transform()->children()) {
            const Knife* k = child->GetComponent<Knife>();
            // Children that are no knives, such as apples, and knives already fading cannot block
            // a throw.
            if (!k || k->fading()) continue;
            const float now = WaveFixture::WorldAngleOf(child, c.transform());
            // The flight time is not known exactly, so a span of about 0.06 to 0.28 s is tried.
            // Adding 90 turns straight down, -90, into zero. A knife at -120 turning at a steady
            // 100 degrees per second is at -120 + 18 + 90 = -12 after 0.18 s, inside the 13 degree
            // margin, so the throw is held back.
            for (float t = 0.06f; t <= 0.28f; t += 0.02f)
                if (std::fabs(WaveFixture::Wrap180(now + w * t + 0.5f * a * t * t + 90.0f)) < 13) return false;
        }
        return true;
    }

    int boardId_ = 0;
    // The last three unwrapped angles at most, oldest first, one for each call that finds a board.
    std::deque<float> history_;
};

class ChallengeBotTest : public ChallengeFixture {
protected:
    static harness::Config Pictures() {
        harness::Config c;
        c.render = true;
        c.seed = 6;  // a draw that puts apples on the first boards
        return c;
    }
};

TEST_F(ChallengeBotTest, ABotPlaysACycleToTheCompleteScreenAndGoesOnToTheNextLevel) {
    OpenChallenge(1, 1);
    ChallengeBot bot;
    int throws = 0, knivesAsked = 0, counted = 0;
    bool cutIn = false;
    // The cap of 14400 calls ends the loop if the bot never finds a gap; the check after the loop
    // then fails.
    for (int frame = 0; frame < 60 * 240 && Type() != MenuType::ChallengeComplete; ++frame) {
        ASSERT_FALSE(gm().isGameOver) << "clash at stage " << mode()._stage << " after " << throws << " throws";
        // Adds a board's knives once, on the first pass that sees its ID; the same board comes up
        // again on many later passes.
        if (circle() && circle()->GetInstanceID() != counted) {
            counted = circle()->GetInstanceID();
            knivesAsked += circle()->totalKnife;
        }
        // The cut-in is up only for a while, so it is looked for on every pass and remembered.
        cutIn |= mode().bossFightStart->gameObject()->activeSelf();
        throws += bot.Play(mode(), h());
    }
    ASSERT_EQ(Type(), MenuType::ChallengeComplete);
    EXPECT_TRUE(cutIn);
    // Equal counts mean that no tap was lost and no board asked for more knives than it announced.
    EXPECT_EQ(throws, knivesAsked);
    EXPECT_EQ(GameManager::ChallengeScore(), knivesAsked);
    EXPECT_EQ(mode()._stage, 1);
    EXPECT_EQ(h().GetInt("Challenge1"), 2);
    EXPECT_EQ(h().GetInt("Boss_Scorpion"), 1);
    EXPECT_EQ(LogCount("Next Level"), 4);

    h().Step(1);
    ASSERT_TRUE(h().Tap("ChallengeGamePlayCanvas/ChallengeComplete/Panel/NextBtn"));
    ASSERT_TRUE(h().StepUntil([&] { return circle() != nullptr; }, 2));
    EXPECT_EQ(Type(), MenuType::Gameplay);
    EXPECT_FALSE(circle()->isBoss);
    // Records count from zero, so level 2 plays record 1.
    EXPECT_EQ(circle()->_currentChallenge, 1) << "the next level's record";
    EXPECT_EQ(GameManager::ChallengeScore(), knivesAsked) << "the score runs on across cycles";
    // The predicate itself plays: it steps frames or taps, and ends the wait with the first throw.
    // The score follows only when the knife lands, hence the second wait.
    ASSERT_TRUE(h().StepUntil([&] { return bot.Play(mode(), h()); }, 10));
    ASSERT_TRUE(h().StepUntil([&] { return GameManager::ChallengeScore() == knivesAsked + 1; }, 2));
}

TEST_F(ChallengeBotTest, TheGameOverScreenNamesTheChallengeAndItsLevelAndLeadsOn) {
    OpenChallenge(3, 4, [&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); });
    // Cleared after the scene has opened, so only events sent by the lost run are checked below.
    engine::services::Analytics::Instance().ClearEvents();
    mode().GameOver();  // on stage 1: no revive offer
    ASSERT_EQ(Type(), MenuType::GameOver);
    auto* screen = static_cast<GameOverMenu*>(MenuController::Instance()->GetMenu(MenuType::GameOver));
    EXPECT_EQ(screen->challengeName->wordID, WordIDs::DenseForestID);
    EXPECT_NE(screen->challengeTxt->GetComponent<engine::Text>()->text().find('4'), std::string::npos);
    // The fragment leaves out the first letter to match both "Fail" and "fail".
    for (const auto& e : engine::services::Analytics::Instance().Events())
        EXPECT_EQ(e.name.find("ail"), std::string::npos) << "no level-failed event: " << e.name;

    const int restarts = gm().gameRestartCount;
    ASSERT_TRUE(h().Tap("ChallengeGamePlayCanvas/GameOverMenu/Body/RestartBtn"));
    h().StepFrames(3);
    EXPECT_EQ(h().activeScene(), 3);
    EXPECT_EQ(gm().gameRestartCount, restarts + 1);
    ASSERT_NE(ChallengeGamePlayManager::FindInstance(), nullptr);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(Type(), MenuType::Gameplay);
    // The restart closed the first game-over screen, so the run is lost again to reach the home
    // button.
    mode().GameOver();
    ASSERT_TRUE(h().Tap("ChallengeGamePlayCanvas/GameOverMenu/Body/HomeBtn"));
    h().StepFrames(3);
    EXPECT_EQ(h().activeScene(), 1);
}

class ThemePicture : public ChallengeBotTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThemePicture, EachThemeMidStage) {
    const int n = GetParam();
    OpenChallenge(n, 2, {}, Pictures());
    ChallengeBot bot;
    // Counts throws, not passes: a call that only steps a frame adds nothing.
    for (int thrown = 0; thrown < 2;) thrown += bot.Play(mode(), h());
    h().Step(1.2);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_theme_" + std::to_string(n) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemePicture, ::testing::Values(1, 2, 3, 4));

TEST_F(ChallengeBotTest, AWideWindowPicture) {
    harness::Config wide = Pictures();
    wide.width = 800;
    OpenChallenge(4, 2, {}, wide);
    h().Step(1);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_wide.png"));
}

TEST_F(ChallengeBotTest, CompleteAndRevivePictures) {
    OpenChallenge(2, 1, {}, Pictures());
    // The third board is landed knife by knife and left as soon as it releases, so that the next
    // wait can catch the cut-in while it is up.
    for (int s = 1; s <= 2; ++s) ASSERT_TRUE(ClearBoard());
    while (!circle()->releasing()) ASSERT_TRUE(Land());
    ASSERT_TRUE(h().StepUntil([&] { return mode().bossFightStart->gameObject()->activeSelf(); }, 3));
    h().Step(1);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_cutin.png"));
    ASSERT_TRUE(h().StepUntil([&] { return circle() && circle()->isBoss; }, 5));
    h().Step(0.6);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_boss.png"));
    ASSERT_TRUE(ClearBoard());
    h().Step(1);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_complete.png"));
    mode().NextChallenge();
    ASSERT_TRUE(h().StepUntil([&] { return circle() != nullptr; }, 2));
    // One board is cleared first because a run lost on stage 1 goes straight to the game-over
    // screen without a revive offer.
    ASSERT_TRUE(ClearBoard());
    mode().GameOver();
    ASSERT_EQ(Type(), MenuType::Revive);
    h().Step(2.5);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_revive.png"));
    MenuController::Instance()->SwitchMenu(MenuType::GameOver);
    h().Step(1);
    ASSERT_TRUE(h().Screenshot("/tmp/challenge_gameover.png"));
}

}  // namespace

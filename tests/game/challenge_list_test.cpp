// The challenge list behind the bar's Challenge tab: locked and unlocked states, tiles that
// open only above their unlock wave and start their challenge, the back button outside the
// home scene, and the challenge dot cleared on opening.
#include <gtest/gtest.h>

#include <string>

#include "core/EventHandler.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/challenge/ChallengeItem.h"
#include "gameplay/challenge/ChallengesMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/game/HomeFixture.h"

namespace {

class ChallengeListTest : public HomeFixture {
protected:
    static constexpr const char* kList = "MenuControllerDdl/ChallengesMenu/";
    static constexpr const char* kTab = "Canvas/BottomNavBar/Strip/Tabs/ChallengeTab";

    // The home screen at a stored wave, the mode unlocked from wave 4.
    void HomeAtWave(int wave, harness::Config config = {}) {
        Start(config);
        Reload([wave](GameManager& gm) {
            gm.rcScriptable->challengeUnlockLevel = 4;
            gm.isShowFreeDailyReward = false;  // the chain would open by itself over the bar
            GameData::set_Wave(wave);
        });
        h->Step(0.5);
    }
    std::string Path(const std::string& rest) const { return kList + rest; }
    std::string Tile(int n, const std::string& part = "") const {
        return Path("Content1/List/Challenge" + std::to_string(n) + (part.empty() ? "" : "/" + part));
    }
    std::string Text(const std::string& path) const {
        engine::GameObject* go = h->Find(path);
        return go ? go->GetComponent<engine::Text>()->text() : "<hidden>";
    }
};

TEST_F(ChallengeListTest, BelowTheUnlockWaveTheTabShowsTheLockedPanelAndClearsTheDot) {
    HomeAtWave(3);
    GameData::set_ChallengeDot(true);
    EventHandler::InvokeUpdateDot();
    ASSERT_NE(h->Find(std::string(kTab) + "/Block/Dot"), nullptr);
    ASSERT_TRUE(h->Tap(kTab));
    EXPECT_EQ(Popups()->Type(), MenuType::Challenges);
    EXPECT_EQ(h->Find(Path("Content1")), nullptr);
    EXPECT_EQ(Text(Path("Content2/UnlockText")), "Unlocks at Wave 4");
    EXPECT_FALSE(GameData::ChallengeDot());
    EXPECT_EQ(h->Find(std::string(kTab) + "/Block/Dot"), nullptr);
    EXPECT_EQ(h->Find(Path("BackBtn")), nullptr) << "the bar is the way back on the home scene";
}

TEST_F(ChallengeListTest, ATileIsLockedAtItsUnlockWaveAndOpensAboveIt) {
    HomeAtWave(10);
    ASSERT_TRUE(h->Tap(kTab));
    ASSERT_NE(h->Find(Path("Content1")), nullptr);
    EXPECT_EQ(h->Find(Path("Content2")), nullptr);
    // Tile 2 opens above wave 10: at wave 10 it is locked and a press only toasts.
    EXPECT_NE(h->Find(Tile(2, "LockImage")), nullptr);
    EXPECT_EQ(h->Find(Tile(2, "PlayBtn")), nullptr);
    EXPECT_EQ(Text(Tile(2, "ChallengeTxt")), "Unlocks at Wave 10");
    ASSERT_TRUE(h->Tap(Tile(2)));
    EXPECT_NE(ToastText().find("10"), std::string::npos) << ToastText();
    EXPECT_EQ(Popups()->Type(), MenuType::Challenges);
    h->Step(1.5);
    EXPECT_EQ(h->activeScene(), 1);
    // Tile 1 opens from the first wave and names its stored level.
    GameData::SetInt(ChallengeGamePlayManager::LevelKey(1), 3);
    h->Find(Tile(1))->GetComponent<ChallengeItem>()->UpdateUi();
    EXPECT_EQ(Text(Tile(1, "ChallengeTxt")), "Level 3");
    EXPECT_EQ(h->Find(Tile(1, "LockImage")), nullptr);

    // At wave 11 tile 2 opens, counts a start and asks for the challenge scene.
    GameData::set_Wave(11);
    ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/HomeTab"));
    h->Step(0.5);
    ASSERT_TRUE(h->Tap(kTab));
    EXPECT_EQ(h->Find(Tile(2, "LockImage")), nullptr);
    ASSERT_NE(h->Find(Tile(2, "PlayBtn")), nullptr);
    const int starts = Events("Ch_Freezy_Winter");
    ASSERT_TRUE(h->Tap(Tile(2, "PlayBtn")));
    EXPECT_EQ(Events("Ch_Freezy_Winter"), starts + 1);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(GameManager::Instance()->selectedChallenge, 2);
    EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::Challenge);
    ASSERT_TRUE(h->StepUntil([&] { return h->activeScene() == 3; }, 3));
    h->StepFrames(3);
    EXPECT_NE(ChallengeGamePlayManager::FindInstance(), nullptr) << "the challenge mode plays";
}

TEST_F(ChallengeListTest, InAGameplaySceneTheListShowsItsBackButtonWhichClosesIt) {
    HomeAtWave(10);
    engine::SceneManager::LoadScene(2);
    h->StepFrames(3);
    Popups()->OpenMenu(MenuType::Challenges);
    h->StepFrames(1);
    ASSERT_TRUE(h->Tap(Path("BackBtn")));
    EXPECT_NE(Popups()->Type(), MenuType::Challenges);
    EXPECT_EQ(h->Find(Path("Content1")), nullptr);
}

}  // namespace

namespace {

TEST_F(ChallengeListTest, Pictures) {
    harness::Config config;
    config.render = true;
    // The home screen as the player has it, without the stand-in popup of its start.
    const auto homeOnly = [&] {
        while (Scene()->Type() != MenuType::Main && Scene()->Type() != MenuType::None) Scene()->CloseMenu();
    };
    HomeAtWave(3, config);
    homeOnly();
    ASSERT_TRUE(h->Tap(kTab));
    h->Step(1, 0.1);
    ASSERT_TRUE(h->Screenshot("/tmp/challenge_list_locked.png"));
    Popups()->CloseMenu();
    GameData::set_Wave(15);
    Reload();
    h->Step(1, 0.1);
    homeOnly();
    ASSERT_TRUE(h->Tap(kTab));
    h->Step(1, 0.1);
    ASSERT_TRUE(h->Screenshot("/tmp/challenge_list_open.png"));
    EXPECT_NE(h->Find(Tile(2, "PlayBtn")), nullptr);
    EXPECT_NE(h->Find(Tile(3, "LockImage")), nullptr);
}

}  // namespace

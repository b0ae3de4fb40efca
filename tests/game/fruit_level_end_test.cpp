// The fruit level-complete screen: what it names and reports, and that it pays its reward
// once on Next, nothing on Home, and starts afresh at every opening.
#include <gtest/gtest.h>

#include <map>

#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/fruit/LevelCompleteMenu.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/game/FruitFixture.h"

namespace {

using engine::services::Analytics;

class FruitLevelEnd : public FruitFixture {
protected:
    void Win() {
        for (const auto& [tag, count] : std::map<std::string, int>(fruit()._count))
            for (int i = 0; i < count; ++i) Cut(tag);
        ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::FruitLevelComplete; }, 2));
    }
    LevelCompleteMenu& Screen() {
        return *static_cast<LevelCompleteMenu*>(MenuController::Instance()->GetMenu(MenuType::FruitLevelComplete));
    }
    static constexpr const char* kHome = "FruitGamePlayCanvas/FruitLevelComplete/Panel/MenuBtn";
};

TEST_F(FruitLevelEnd, NamesAndReportsTheLevelJustWon) {
    // Analytics start with the start-up sequence: let it reach home first.
    Open(7, false, [&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); });
    ASSERT_TRUE(FirebaseEventHandler::IsServiceAvailable());
    Analytics::Instance().ClearEvents();
    Win();
    EXPECT_EQ(GameData::FruitLevel(), 8);
    EXPECT_EQ(h().Find("FruitGamePlayCanvas/FruitLevelComplete/Panel/Level")->GetComponent<engine::Text>()->text(), "Stage 7");
    int sent = 0;
    for (const auto& e : Analytics::Instance().Events()) {
        if (e.name != "FruitHitLevelComplete") continue;
        ++sent;
        ASSERT_NE(e.Find("Levels"), nullptr);
        EXPECT_EQ(e.Find("Levels")->GetValue(), engine::services::AnalyticsParameter::Value(int64_t{7}));
    }
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(fruit().mainBg->activeSelf());
}

TEST_F(FruitLevelEnd, NextPaysTheRewardOnceAndHomePaysNothing) {
    Open(1);
    Win();
    const int apples = GameManager::Apple();
    const int reward = Screen()._appleCount;
    EXPECT_GE(reward, 10);
    EXPECT_LE(reward, 19);
    Screen().NextBtn();
    Screen().NextBtn();  // a second tap in the same frame
    EXPECT_EQ(GameManager::Apple(), apples + reward);
    EXPECT_TRUE(fruit().mainBg->activeSelf());
    EXPECT_EQ(GameData::FruitLevel(), 2);
    // The next opening draws and pays afresh.
    Win();
    EXPECT_FALSE(Screen().Paid());
    const int before = GameManager::Apple();
    ASSERT_TRUE(h().Tap(kHome));
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 3));
    EXPECT_EQ(GameManager::Apple(), before);
}

TEST_F(FruitLevelEnd, TheGameManagersModeStartOpensTheFruitScene) {
    Open(1);
    engine::SceneManager::LoadScene(1);
    h().StepFrames(3);
    GameManager::Instance()->LoadFruitMode();
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 4; }, 2));
    h().StepFrames(3);
    ASSERT_NE(FruitGamePlayManager::FindInstance(), nullptr);
    EXPECT_EQ(FruitGamePlayManager::FindInstance()->fruits.size(), 15u);
    EXPECT_EQ(gm().gameMode, GameMode::FruitHit);
}

}  // namespace

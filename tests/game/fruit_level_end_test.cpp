// The fruit level-complete screen: what it names and reports, and that it pays its reward
// once (the base on Next, or the multiplied one for a watched ad), nothing on Home, and
// starts afresh at every opening.
#include <gtest/gtest.h>

#include <map>

#include "ads/AdsManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/boss/MultiplierSelector.h"
#include "gameplay/fruit/LevelCompleteMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/game/FruitFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

using engine::services::Analytics;

// Wins by cutting fruits directly instead of throwing, then works the end screen through its
// buttons or its methods. The ad tests open with OpenAtHome and hold the ad's callbacks, so they
// decide when, and how often, an ad completes.
class FruitLevelEnd : public FruitFixture {
protected:
    void Win() {
        // Walks a copy because each cut lowers the live count. With the live map a count of 5
        // would end after three cuts: i reaches 3 while the count has fallen to 2.
        for (const auto& [tag, count] : std::map<std::string, int>(fruit()._count))
            for (int i = 0; i < count; ++i) Cut(tag);
        ASSERT_TRUE(h().StepUntil([&] { return MenuController::Instance()->Type() == MenuType::FruitLevelComplete; }, 2));
    }
    LevelCompleteMenu& Screen() {
        // The cast is unchecked, so this relies on the menu registered under FruitLevelComplete
        // being a LevelCompleteMenu.
        return *static_cast<LevelCompleteMenu*>(MenuController::Instance()->GetMenu(MenuType::FruitLevelComplete));
    }
    static constexpr const char* kHome = "FruitGamePlayCanvas/FruitLevelComplete/Panel/MenuBtn";
    static constexpr const char* kNext = "FruitGamePlayCanvas/FruitLevelComplete/Panel/Middle/NextBtn";
    static constexpr const char* kClaim = "FruitGamePlayCanvas/FruitLevelComplete/Panel/Middle/Multiplier/ClaimBtn";

    MultiplierSelector& Selector() { return *Screen().multiplierSelector; }
    float NextY() { return Screen().nextBtn->gameObject()->rectTransform()->anchoredPosition().y; }
    // The panel is reached as the parent of the reward text, so moving that text in the hierarchy
    // changes what is measured here.
    float PanelY() { return Screen().rewardTxt->transform()->parent()->gameObject()->rectTransform()->anchoredPosition().y; }
    // Lets the pointer reach a segment, then claims; the fake network keeps the ad's completion.
    FakeAdNetwork* Claim() {
        FakeAdNetwork* network = FakeAdNetwork::Install(AdNetwork::AdMob);
        FakeAdNetwork::Install(AdNetwork::AppLovin);  // no second network's ad either
        // The index is negative until the pointer stands on a segment. Waiting here also lets the
        // caller use it as an index into segments.
        EXPECT_TRUE(h().StepUntil([&] { return Selector().CurrentIndex() >= 0; }, 2));
        EXPECT_TRUE(h().Tap(kClaim));
        h().Step(0.5);
        // The completion is a stored callback: nothing is paid until a test calls it.
        EXPECT_TRUE(network->rewardedDone) << "the claim asks for a rewarded ad";
        return network;
    }
    void OpenAtHome(int level = 1, harness::Config config = {}) {
        // The callback holds the opening back until scene 1, home, is active, or until its limit
        // of 10 runs out.
        Open(level, false, [&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); }, config);
    }
};

TEST_F(FruitLevelEnd, NamesAndReportsTheLevelJustWon) {
    // Analytics start with the start-up sequence: let it reach home first.
    Open(7, false, [&](GameManager&) { h().StepUntil([&] { return h().activeScene() == 1; }, 10); });
    ASSERT_TRUE(FirebaseEventHandler::IsServiceAvailable());
    // Drops what the start-up reported, so that the count below covers the win alone.
    Analytics::Instance().ClearEvents();
    Win();
    EXPECT_EQ(GameData::FruitLevel(), 8);
    // The stored level is already 8 here, yet the screen must name the level that was won.
    EXPECT_EQ(h().Find("FruitGamePlayCanvas/FruitLevelComplete/Panel/Level")->GetComponent<engine::Text>()->text(), "Stage 7");
    int sent = 0;
    for (const auto& e : Analytics::Instance().Events()) {
        if (e.name != "FruitHitLevelComplete") continue;
        ++sent;
        ASSERT_NE(e.Find("Levels"), nullptr);
        // An event that read the stored level after the win would carry 8 instead of 7.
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
    // Called directly, since both calls must come before any frame is stepped and the first one
    // already closes the level.
    Screen().NextBtn();
    Screen().NextBtn();  // a second tap in the same frame
    // With a reward of 14 the balance rises by 14; a second payment would make it 28.
    EXPECT_EQ(GameManager::Apple(), apples + reward);
    EXPECT_TRUE(fruit().mainBg->activeSelf());
    EXPECT_EQ(GameData::FruitLevel(), 2);
    // The next opening draws and pays afresh.
    Win();
    EXPECT_FALSE(Screen().Paid());
    // Read after the second win, so apples earned earlier do not count against Home.
    const int before = GameManager::Apple();
    ASSERT_TRUE(h().Tap(kHome));
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 3));
    EXPECT_EQ(GameManager::Apple(), before);
}

TEST_F(FruitLevelEnd, AWatchedMultiplierPaysTheMultipliedRewardOnceAndNextPaysNothingMore) {
    harness::Config pictures;
    pictures.render = true;
    OpenAtHome(1, pictures);
    Win();
    // The starting places are kept because the claim moves both, and the next opening has to bring
    // them back.
    const float nextStart = NextY();
    const float panelStart = PanelY();
    FakeAdNetwork* network = Claim();
    // Read after the claim, when the pointer's segment is the one to be paid. A base of 12 on a
    // segment of 3 pays 36.
    const int multiplier = Selector().segments[static_cast<size_t>(Selector().CurrentIndex())].multiplier;
    const int base = Screen()._appleCount;
    const int apples = GameManager::Apple();
    network->rewardedLoaded();  // the ad shows: the waiting overlay ends
    network->rewardedDone();
    network->rewardedDone();  // a second completion of the same ad
    // Gives Next and the panel time to arrive at their claimed places, which are compared exactly
    // below.
    h().Step(1.2);
    if (h().config().render) h().Screenshot("/tmp/fruit_level_end_claimed.png");
    EXPECT_EQ(GameManager::Apple(), apples + base * multiplier);
    EXPECT_FALSE(Selector().gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(NextY(), LevelCompleteMenu::kClaimedNextY);
    EXPECT_FLOAT_EQ(PanelY(), LevelCompleteMenu::kClaimedPanelY);
    ASSERT_TRUE(h().Tap(kNext));
    // Next after a claim only moves on: adding the base as well would pay the same win twice.
    EXPECT_EQ(GameManager::Apple(), apples + base * multiplier);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);

    // The next opening puts the selector, its claim button, Next and the panel back.
    Win();
    EXPECT_TRUE(Selector().gameObject()->activeSelf());
    EXPECT_TRUE(Selector().claimBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Screen().Paid());
    EXPECT_FLOAT_EQ(NextY(), nextStart);
    EXPECT_FLOAT_EQ(PanelY(), panelStart);
}

// Once the overlay has given up, the claim is void. A late completion must not pay, and it must
// not mark the screen as paid either, or Next would withhold the base.
TEST_F(FruitLevelEnd, AMultiplierAdThatCompletesAfterTheOverlayGaveUpPaysNothingAndNextPaysTheBase) {
    OpenAtHome();
    Win();
    FakeAdNetwork* network = Claim();
    const int apples = GameManager::Apple();
    h().Step(9);  // the waiting overlay times out; the sweep goes on
    EXPECT_FALSE(Selector().IsClaimed());
    network->rewardedDone();
    h().Step(0.5);
    EXPECT_EQ(GameManager::Apple(), apples);
    EXPECT_FALSE(Screen().Paid());
    ASSERT_TRUE(h().Tap(kNext));
    // The drawn amount is read after the tap, which relies on Next leaving _appleCount as it was;
    // only a new opening draws again.
    EXPECT_EQ(GameManager::Apple(), apples + Screen()._appleCount);
}

TEST_F(FruitLevelEnd, TheGameManagersModeStartOpensTheFruitScene) {
    Open(1);
    // Open leaves the fruit scene active, so the test goes home first. Otherwise the wait for
    // scene 4 would pass without LoadFruitMode doing anything.
    engine::SceneManager::LoadScene(1);
    h().StepFrames(3);
    GameManager::Instance()->LoadFruitMode();
    ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 4; }, 2));
    // Lets the newly loaded manager start and fill its ring before the fruits are counted.
    h().StepFrames(3);
    ASSERT_NE(FruitGamePlayManager::FindInstance(), nullptr);
    EXPECT_EQ(FruitGamePlayManager::FindInstance()->fruits.size(), 15u);
    EXPECT_EQ(gm().gameMode, GameMode::FruitHit);
}

}  // namespace

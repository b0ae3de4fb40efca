// The bottom bar: tab switches and what each puts on screen, the guard against taps during
// a selection, the hub's SwitchTab, locked tabs, and the guard flag cleared on every path
// that ends a selection.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/menu/BtnType.h"
#include "home/BottomBtn.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/game/HomeFixture.h"

namespace {

class NavBarTest : public HomeFixture {
protected:
    static constexpr const char* kBar = "Canvas/BottomNavBar/Strip/Tabs/";

    bool TapTab(const char* tab) { return h->Tap(std::string(kBar) + tab); }
    int SceneOrder() { return Scene()->GetComponent<engine::Canvas>()->sortingOrder(); }
    static bool Changing() { return GameManager::Instance()->isTabChanging; }
    engine::GameObject* Shown(const char* path) { return h->Find(path); }
    // The Home tab's own selection plays when the scene starts; taps wait for it.
    void Settle() { h->Step(0.5); }
};

TEST_F(NavBarTest, TabsSwitchScreensAndIgnoreTapsOnTheCurrentTabAndDuringASelection) {
    Start();
    Settle();
    ASSERT_TRUE(TapTab("ShopTab"));
    EXPECT_EQ(Popups()->Type(), MenuType::Shop);
    EXPECT_FALSE(Home()->IsShown());
    EXPECT_EQ(SceneOrder(), BottomBtn::kTabSortingOrder);
    EXPECT_TRUE(Changing());
    ASSERT_TRUE(TapTab("RankTab"));  // while the selection still plays
    EXPECT_EQ(Popups()->Type(), MenuType::Shop);
    h->Step(0.5);
    EXPECT_FALSE(Changing());
    ASSERT_TRUE(TapTab("ShopTab"));  // the current tab
    EXPECT_EQ(HomeActions(), std::vector<std::string>{"ShopButton"});

    ASSERT_TRUE(TapTab("HomeTab"));
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(SceneOrder(), BottomBtn::kHomeSortingOrder);
    EXPECT_EQ(h->Find("MenuControllerDdl/AppleBtn"), nullptr);
    // The selected tab ends raised and enlarged, the others at rest.
    h->Step(0.5);
    auto* home = h->Find(std::string(kBar) + "HomeTab")->GetComponent<BottomBtn>();
    auto* shop = h->Find(std::string(kBar) + "ShopTab")->GetComponent<BottomBtn>();
    EXPECT_FLOAT_EQ(home->btnTransform->localScale().x, 1.6f);
    EXPECT_FLOAT_EQ(home->btnTransform->anchoredPosition().y, home->moveTo);
    EXPECT_FLOAT_EQ(shop->btnTransform->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(shop->btnTransform->anchoredPosition().y, shop->moveFrom);
    EXPECT_EQ(HomeActions(), (std::vector<std::string>{"ShopButton", "HomeButton"}));
}

TEST_F(NavBarTest, LockedTabsStillSwitchAndShowTheirUnlockWave) {
    Start();
    AdsManager* ads = AdsManager::FindInstance();
    ASSERT_NE(ads, nullptr);
    ads->isShowEntryInterstitial = false;
    ads->isCompleteSplashEntryInterstitial = false;
    // The entry interstitial is asked for when isCompleteEntryInterstitial becomes set.
    const auto entryAsked = [ads] { return ads->isCompleteEntryInterstitial; };
    Reload([](GameManager& gm) {
        gm.rcScriptable->entryInterstitial = {true, true};
        gm.rcScriptable->dailyTaskUnlockLevel = 5;
        gm.rcScriptable->leaderboardUnlockLevel = 3;
        GameData::set_Wave(2);
        // Wave 2 unlocks the reward chain; its showing of this launch is over.
        gm.isShowFreeDailyReward = false;
    });
    Settle();
    ASSERT_TRUE(TapTab("DailyTaskTab"));
    EXPECT_EQ(Popups()->Type(), MenuType::DailyTask);
    EXPECT_NE(Shown("MenuControllerDdl/DailyTaskMenu/Panel/Locked"), nullptr);
    EXPECT_EQ(Shown("MenuControllerDdl/DailyTaskMenu/Panel/Empty"), nullptr);
    EXPECT_EQ(Shown("MenuControllerDdl/DailyTaskMenu/Panel/Locked/UnlockTxt")->GetComponent<engine::Text>()->text(),
              "Unlocks at Wave 5");
    h->Step(0.5);
    ASSERT_TRUE(TapTab("RankTab"));
    EXPECT_EQ(Popups()->Type(), MenuType::LeaderBoard);
    EXPECT_NE(Shown("MenuControllerDdl/LeaderBoardMenu/Content2/UnlockText"), nullptr);
    EXPECT_FALSE(entryAsked());
    h->Step(0.5);

    GameData::set_Wave(3);
    ASSERT_TRUE(TapTab("HomeTab"));
    h->Step(0.5);
    ASSERT_TRUE(TapTab("RankTab"));
    EXPECT_NE(Shown("MenuControllerDdl/LeaderBoardMenu/Content1"), nullptr);
    EXPECT_TRUE(entryAsked());
}

TEST_F(NavBarTest, SwitchTabFromCodeIsAnsweredByExactlyOneTab) {
    Start();
    EventHandler::InvokeSwitchTab(BtnType::Home);
    EXPECT_TRUE(HomeActions().empty());
    EventHandler::InvokeSwitchTab(BtnType::Challenge);
    EXPECT_EQ(Popups()->Type(), MenuType::Challenges);
    EXPECT_EQ(HomeActions(), std::vector<std::string>{"ChallengeButton"});
    // Code switches even while a selection plays; taps do not.
    EventHandler::InvokeSwitchTab(BtnType::Shop);
    EXPECT_EQ(Popups()->Type(), MenuType::Shop);
    EXPECT_EQ(HomeActions(), (std::vector<std::string>{"ChallengeButton", "ShopButton"}));
}

TEST_F(NavBarTest, TheSelectionGuardIsClearedWhenItsAnimationEndsAnyWay) {
    Start();
    Settle();
    auto* shop = h->Find(std::string(kBar) + "ShopTab")->GetComponent<BottomBtn>();
    ASSERT_TRUE(TapTab("ShopTab"));
    ASSERT_TRUE(Changing());
    engine::DOKill(shop->btnTransform.get());  // the squash sequence killed
    EXPECT_FALSE(Changing());

    ASSERT_TRUE(TapTab("RankTab"));
    ASSERT_TRUE(Changing());
    engine::GameObject* bar = h->Find("Canvas/BottomNavBar");
    bar->SetActive(false);  // the bar hidden
    EXPECT_FALSE(Changing());
    bar->SetActive(true);  // which selects Home again
    h->Step(0.5);

    ASSERT_TRUE(TapTab("DailyTaskTab"));
    ASSERT_TRUE(Changing());
    engine::SceneManager::LoadScene(3);  // the scene left mid-selection, for one without a bar
    h->StepFrames(1);
    EXPECT_FALSE(Changing());
    engine::SceneManager::LoadScene(1);
    h->StepFrames(1);
    Settle();
    // A later selection that replaces a running one keeps the guard until it ends.
    ASSERT_TRUE(TapTab("ShopTab"));
    EventHandler::InvokeSwitchTab(BtnType::Rank);
    EXPECT_TRUE(Changing());
    h->Step(0.5);
    EXPECT_FALSE(Changing());
}

}  // namespace

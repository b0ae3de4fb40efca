// A player's session through the home screens: the shop from the bar, a knife bought and
// equipped with taps, a wave run thrown with that knife, and back home with the balance
// the purchase left plus what the run earned.
#include <gtest/gtest.h>

#include <string>

#include "core/menu/LevelLoader.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/wave/GamePlayManager.h"
#include "home/ShopItem.h"
#include "home/ShopMenu.h"
#include "home/ShopScrollViewManager.h"
#include "home/PageScrollViewManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/SnapPager.h"
#include "tests/game/HomeFixture.h"

namespace {

using HomeSessionTest = HomeFixture;

// Looks up a cell by page and position: category picks the page in the pager, index the cell in
// that page's grid. A page or cell that is not shown gives null, so the caller asserts on the
// result before using it. The shop itself must already exist.
engine::GameObject* ShopCell(int category, int index) {
    engine::GameObject* page = ShopMenu::Instance()->pageScrollViewManager->listView->GetShownItem(category);
    auto* grid = page ? page->GetComponentInChildren<ShopScrollViewManager>() : nullptr;
    return grid ? grid->grid->GetShownItem(index) : nullptr;
}

// Gives an empty string while the manager, the knife, its renderer or its sprite is still missing,
// so StepUntil can poll it while the wave scene sets itself up.
std::string WaitingKnifeSprite() {
    GamePlayManager* wave = GamePlayManager::Instance();
    Knife* knife = wave ? wave->_currentKnife.get() : nullptr;
    auto* sprite = knife ? knife->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->sprite() ? sprite->sprite()->name : "";
}

TEST_F(HomeSessionTest, BuyEquipPlayAndComeBackHome) {
    Start();
    // Chosen so that one purchase leaves a remainder: 130 - 100 = 30, which the stored balance and
    // the counter must both show.
    GameManager::set_Apple(130);
    h->Step(0.5);
    ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/ShopTab"));
    h->Step(0.6);
    engine::GameObject* kris = ShopCell(0, 1);
    ASSERT_NE(kris, nullptr);
    h->TapScreen(engine::ScreenCenterOf(kris->rectTransform()));  // buys for 100
    EXPECT_EQ(GameManager::Apple(), 30);
    EXPECT_EQ(h->Find("Canvas/AppleCounter/Count")->GetComponent<engine::Text>()->text(), "30");
    // The first tap only made the knife owned. The same cell now takes a second tap as a request
    // to equip.
    h->TapScreen(engine::ScreenCenterOf(kris->rectTransform()));  // equips
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Kris");
    EXPECT_TRUE(kris->GetComponent<ShopItem>()->bgSelected->activeSelf());

    ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/HomeTab"));
    h->Step(0.5);
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/PlayBtn"));
    // Waits for both the scene index and its manager, since the steps below use the manager.
    ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 2 && GamePlayManager::Instance(); }, 2));
    ASSERT_TRUE(h->StepUntil([] { return !WaitingKnifeSprite().empty(); }, 3));
    EXPECT_EQ(WaitingKnifeSprite(), "knife/Daggers/Kris");
    h->TapScreen({270, 480});  // one knife thrown
    h->Step(1);
    // Read after the throw because the run may add apples. Only a lower bound is known here, but
    // after the return home the counter must show exactly this number.
    const int afterRun = GameManager::Apple();
    EXPECT_GE(afterRun, 30);

    LevelLoader::LoadLevel(1);
    ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 1 && Home(); }, 2));
    h->StepFrames(2);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(h->Find("Canvas/AppleCounter/Count")->GetComponent<engine::Text>()->text(), std::to_string(afterRun));
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Kris");
    // Index 1 in Daggers is Kris, so ownership has outlived both scene changes.
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Daggers", 1));
}

}  // namespace

// Power-ups in the wave mode: the three operations and their refusals, the buttons' lock,
// availability and stock, the purchase dialog, and what a pending power-up does across a
// knife switch, a new run and the end of a blink.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "core/ui/Toasty.h"
#include "gameplay/powerups/AddPowerUpMenu.h"
#include "gameplay/powerups/PowerUpBtn.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/WaveFixture.h"

namespace {

class PowerUpTest : public WaveFixture {
protected:
    // A board with `stuck` knives in it and a waiting knife.
    Circle* BoardWith(int stuck) {
        // The lambda sets up the new board before its knives are placed. It has to list its angles
        // there, as later changes would come too late for the knives the tests look at.
        Circle* c = Replace([stuck](Circle& b) {
            b.totalKnife = 8;
            std::vector<float> angles;
            // The knives stand 90 degrees apart from 40 on, so two of them are at 40 and 130. A
            // fifth would land on 400, the same place as the first, so `stuck` should not exceed
            // four.
            for (int i = 0; i < stuck; ++i) angles.push_back(40.0f + 90.0f * i);
            b.RandomLevels = {{0, {}, angles}};
        });
        // EXPECT instead of ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(WaitForKnife());
        return c;
    }
    // Dereferences both lookups, so the path and the component must exist. The scene has to be
    // open before this is called.
    PowerUpBtn& Button(const std::string& name) {
        return *h().Find("GamePlayCanvas/PowerUps/" + name)->GetComponent<PowerUpBtn>();
    }
    // Refusals of an operation are shown by Toasty, while the locked button speaks through Toast;
    // a test has to read the right one of the two.
    std::string ToastyText() { return Toasty::Instance()->messageTransform->text(); }
    MenuControllerDdl& popups() { return *MenuControllerDdl::Instance(); }
};

TEST_F(PowerUpTest, AGhostLetsOnlyTheInvisibleButtonWorkUntilItSticks) {
    Open();
    // Wave 5 has the Destroyer unlocked. The wave is set before the update event, because the
    // buttons take their state from it when that event is raised.
    GameData::set_Wave(5);
    EventHandler::InvokeUpdatePowerUpBtn();
    Circle* c = BoardWith(2);
    const int ghosts = GameData::Ghost(), destroyers = GameData::Destroyer();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/PowerUps/Ghost"));
    EXPECT_EQ(GameData::Ghost(), ghosts - 1);
    EXPECT_EQ(gm().activePowerUp, PowerUpType::Ghost);
    EXPECT_TRUE(ReadyKnife()->isGhostKnife);
    // The stuck knives become triggers, so the thrown ghost passes through them instead of
    // colliding.
    EXPECT_TRUE(c->_allKnifes[0]->_boxCollider[0]->isTrigger());
    EXPECT_FALSE(Button("Destroyer")._button->interactable());
    EXPECT_FALSE(Button("Ghost")._button->interactable());
    EXPECT_TRUE(Button("Invisible")._button->interactable());
    // Called directly, past the disabled button, to show that the operation itself refuses while
    // another power-up is pending and takes nothing from the stock.
    wave().Destroyer();
    EXPECT_EQ(GameData::Destroyer(), destroyers);
    EXPECT_FALSE(ReadyKnife()->isDestroyerKnife);
    // Ghost again on the same knife does nothing.
    wave().GhostKnife();
    EXPECT_EQ(GameData::Ghost(), ghosts - 1);

    ASSERT_TRUE(ThrowAndLand());
    EXPECT_EQ(gm().activePowerUp, PowerUpType::None);
    EXPECT_TRUE(Button("Destroyer")._button->interactable());
    // The ghost is used up once it has stuck, so the board's knives must be solid again for the
    // next throw.
    EXPECT_FALSE(c->_allKnifes[0]->_boxCollider[0]->isTrigger());
}

TEST_F(PowerUpTest, RefusedPowerUpsKeepTheirStockAndSayWhy) {
    Open();
    GameData::set_Wave(5);
    BoardWith(2);
    const int invisible = GameData::InvisibleKnife();
    wave().InvisibleKnife();
    // The first use is paid at once. The later check against the same number shows that the
    // refused second use cost nothing.
    EXPECT_EQ(GameData::InvisibleKnife(), invisible - 1);
    h().Step(1);
    wave().InvisibleKnife();  // within the 3.2 s blink
    h().StepFrames(2);
    EXPECT_EQ(GameData::InvisibleKnife(), invisible - 1);
    EXPECT_EQ(ToastyText(), "Power already active");

    // With the second stepped before, this makes more than five seconds and outlasts the 3.2 s
    // blink, so the Destroyer is judged by the empty board and not by a power-up still running.
    h().Step(4);
    BoardWith(0);
    const int destroyers = GameData::Destroyer();
    wave().Destroyer();
    h().StepFrames(2);
    EXPECT_EQ(GameData::Destroyer(), destroyers);
    EXPECT_FALSE(ReadyKnife()->isDestroyerKnife);
    EXPECT_EQ(ToastyText(), "Board is empty");
}

TEST_F(PowerUpTest, ALockedButtonTellsTheWaveThatUnlocksIt) {
    Open();
    // At wave 3 the invisible knife is already unlocked and the Destroyer is not, so one update
    // has to yield both states.
    GameData::set_Wave(3);
    EventHandler::InvokeUpdatePowerUpBtn();
    PowerUpBtn& destroyer = Button("Destroyer");
    EXPECT_FALSE(destroyer._isUnlocked);
    EXPECT_TRUE(destroyer.lockObject->activeSelf());
    ASSERT_TRUE(h().Tap("GamePlayCanvas/PowerUps/Destroyer"));
    h().StepFrames(2);
    // Only the digit of the unlocking wave is looked for, which leaves the wording of the message
    // free to change.
    EXPECT_NE(Toast::Instance()->messageTransform->text().find('5'), std::string::npos)
        << Toast::Instance()->messageTransform->text();
    EXPECT_TRUE(Button("Invisible")._isUnlocked);
}

TEST_F(PowerUpTest, AnEmptyStockOpensThePurchaseDialogWhichSellsForApples) {
    Open();
    GameData::set_Wave(5);
    GameData::set_InvisibleKnife(0);
    EventHandler::InvokeUpdatePowerUpBtn();
    EXPECT_TRUE(Button("Invisible").addIcon->activeSelf());
    ASSERT_TRUE(h().Tap("GamePlayCanvas/PowerUps/Invisible"));
    // The dialog needs some time to open; the step lets it finish before its type is read and its
    // buttons are tapped.
    h().Step(0.4);
    ASSERT_EQ(popups().Type(), MenuType::AddPowerUps);
    auto* dialog = popups().GetMenu(MenuType::AddPowerUps)->GetComponent<AddPowerUpMenu>();
    EXPECT_EQ(dialog->appleText->text(), "200");

    // 150 apples do not cover the price of 200. The tap leads to the apple shop instead and
    // neither sells the power-up nor takes apples.
    GameManager::set_Apple(150);
    ASSERT_TRUE(h().Tap("MenuControllerDdl/AddPowerUpMenu/Panel/AppleBtn"));
    EXPECT_EQ(popups().Type(), MenuType::AppleShop);
    EXPECT_EQ(GameData::InvisibleKnife(), 0);
    // Closing the shop has to bring back the dialog beneath it, so the purchase can go on where it
    // stopped.
    popups().CloseMenu(true);
    h().Step(0.4);
    ASSERT_EQ(popups().Type(), MenuType::AddPowerUps);

    GameManager::set_Apple(250);
    ASSERT_TRUE(h().Tap("MenuControllerDdl/AddPowerUpMenu/Panel/AppleBtn"));
    // 250 - 200 = 50: the price is taken once, and the button's label follows the new stock
    // without another update event from the test.
    EXPECT_EQ(GameManager::Apple(), 50);
    EXPECT_EQ(GameData::InvisibleKnife(), 1);
    EXPECT_EQ(Button("Invisible").count->text(), "1");
    h().Step(0.4);
    EXPECT_EQ(popups().Type(), MenuType::None);
}

TEST_F(PowerUpTest, AnAdThatCompletesAfterTheDialogClosedPaysNothing) {
    Open();
    GameData::set_Wave(5);
    GameData::set_Ghost(0);
    // The callback receives the menu being opened and tells it which power-up it sells. The cast
    // is valid because the type asked for is AddPowerUps.
    popups().OpenMenu(MenuType::AddPowerUps, [](Menu* menu) {
        static_cast<AddPowerUpMenu*>(menu)->ShowMenu(PowerUpType::Ghost, {});
    });
    h().Step(0.4);
    auto* dialog = popups().GetMenu(MenuType::AddPowerUps)->GetComponent<AddPowerUpMenu>();
    // Closed while the ad is on its way (its overlay timed out, say): the late reward is nobody's.
    ASSERT_TRUE(h().Tap("MenuControllerDdl/AddPowerUpMenu/Panel/AdBtn"));
    popups().CloseMenu(true);
    // Leaves the ad ample time to complete, so an unchanged stock means that the reward was
    // dropped and not that it is still to come.
    h().Step(12);
    EXPECT_EQ(GameData::Ghost(), 0);
    EXPECT_FALSE(dialog->IsShown());
    // Reopened, a purchase still works.
    popups().OpenMenu(MenuType::AddPowerUps, [](Menu* menu) {
        static_cast<AddPowerUpMenu*>(menu)->ShowMenu(PowerUpType::Ghost, {});
    });
    h().Step(0.4);
    // 100 apples are enough for a ghost, although the invisible knife costs 200.
    GameManager::set_Apple(100);
    ASSERT_TRUE(h().Tap("MenuControllerDdl/AddPowerUpMenu/Panel/AppleBtn"));
    EXPECT_EQ(GameData::Ghost(), 1);
}

TEST_F(PowerUpTest, APendingGhostFollowsAKnifeSwitchButNotANewRun) {
    Open();
    GameData::set_Wave(5);
    BoardWith(2);
    wave().GhostKnife();
    ASSERT_EQ(gm().activePowerUp, PowerUpType::Ghost);
    // The switch replaces the waiting knife, so the ghost state has to be carried over from
    // activePowerUp; kept on the old knife alone, it would be lost with it.
    wave().SwitchKnife();
    ASSERT_TRUE(WaitForKnife());
    EXPECT_TRUE(ReadyKnife()->isGhostKnife);  // the replacement carries the paid ghost

    // A run lost with the ghost still waiting: the next run starts without it.
    gm().isGameOver = true;
    engine::SceneManager::LoadScene(2);
    h().StepFrames(3);
    // Both places are checked: the pending power-up in the manager and, below, the flag on the new
    // knife. Clearing only one would let the ghost reach the new run.
    EXPECT_EQ(gm().activePowerUp, PowerUpType::None);
    ASSERT_TRUE(WaitForKnife());
    EXPECT_FALSE(ReadyKnife()->isGhostKnife);
}

TEST_F(PowerUpTest, TheEndOfABlinkKeepsTheBoardPassableWhileAGhostIsPending) {
    Open();
    GameData::set_Wave(5);
    Circle* c = BoardWith(2);
    wave().InvisibleKnife();
    h().Step(1);
    // Taken while the blink is running, so two effects overlap on the same colliders.
    wave().GhostKnife();
    // One second before and three here pass the 3.2 s mark. The end of the blink must not make the
    // knives solid while the ghost still needs them passable; that is left to the landing.
    h().Step(3);  // the blink ends with the ghost still waiting
    EXPECT_FALSE(gm().isInvisibleKnifeIsRunning);
    EXPECT_TRUE(c->_allKnifes[0]->_boxCollider[0]->isTrigger());
    ASSERT_TRUE(ThrowAndLand());
    EXPECT_FALSE(c->_allKnifes[0]->_boxCollider[0]->isTrigger());
}

}  // namespace

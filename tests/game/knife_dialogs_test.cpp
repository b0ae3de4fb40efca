// The knife shop's service on the popup layer and the knife-unlock and congratulations
// dialogs it and the rewards open, in the real game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menu/MenuControllerDdl.h"
#include "gameplay/dialogs/CongratulationsMenu.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "home/ShopMenu.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/WaveFixture.h"

namespace {

// Each test calls Home() first: the shop and the popup controller it reaches through Instance()
// come with the booted game. Dialogs are then driven by taps on hierarchy paths under kDialog, and
// results are read back from GameManager's static selection.
class KnifeDialogsTest : public WaveFixture {
protected:
    // Waits up to 15 s for scene 1, then half a second more before the shop is looked up. It
    // returns void because the ASSERT_ macros can only leave a void function.
    void Home() {
        Boot();
        ASSERT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 15));
        h().Step(0.5);
        ASSERT_NE(ShopMenu::Instance(), nullptr);
    }
    MenuControllerDdl& popups() { return *MenuControllerDdl::Instance(); }
    static constexpr const char* kDialog = "MenuControllerDdl/KnifeUnlockMenu";
};

TEST_F(KnifeDialogsTest, TheShopServesFromThePopupLayerWithTheDefaultKnifeEquipped) {
    Home();
    ShopMenu& shop = *ShopMenu::Instance();
    std::vector<std::string> owned;
    // The comparison keeps the order of knifeCollections, so reordering the collection fails the
    // test as much as a missing knife does.
    for (const auto& c : shop.knifeCollections) owned.push_back(c.category + "/" + c.knife.knifeId);
    EXPECT_EQ(owned, (std::vector<std::string>{"Daggers/Seramasax", "Arrows/Arrow", "Arrows/FireArrow", "Arrows/IceArrow",
                                               "Arrows/GoldArrow"}));
    EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Daggers/Seramasax");
    EXPECT_EQ(gm().KnifeData.size(), 7u);
    EXPECT_FALSE(shop.VisibleObject()->activeSelf());  // the screen stays hidden
}

TEST_F(KnifeDialogsTest, AChallengeKnifeIsPresentedAndEquippedOnceDespiteASecondTap) {
    Home();
    ShopMenu& shop = *ShopMenu::Instance();
    // "Challenge2" stands for category "Challenge" and slot 2: the same pair is asked of
    // GetKnifeUnlock below, and its knife is FrostBite.
    shop.UnlockChallengeKnife("Challenge2", 5);
    h().Step(0.6);
    EXPECT_EQ(popups().Type(), MenuType::KnifeUnlock);
    auto* image = h().Find(std::string(kDialog) + "/Panel/KnifeImage")->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite(), shop.FindKnife("Challenge", "FrostBite")->sprite);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Challenge", 2));  // owned before the player answers

    // The first tap has to land, so it is asserted. The next two are not, because a closing dialog
    // may or may not take them; only their effect matters.
    ASSERT_TRUE(h().Tap(std::string(kDialog) + "/Panel/EquipBtn"));
    h().Tap(std::string(kDialog) + "/Panel/EquipBtn");  // during the close
    h().Tap(std::string(kDialog) + "/Panel/CancelBtn");
    h().Step(0.5);
    EXPECT_EQ(GameManager::SelectedKnife(), "Challenge/FrostBite");
    EXPECT_EQ(GameManager::SelectedKnifePrefab.name(), "Knife/Challenge/FrostBite");
    // Equipping the same knife twice would leave the selection unchanged, so the log lines are
    // counted to expose a second equip.
    EXPECT_EQ(LogCount("Equip - "), 1);
    EXPECT_EQ(popups().Type(), MenuType::None);
}

TEST_F(KnifeDialogsTest, TheKnifeDialogAnswersItsOpenerOnceAndForgetsTheAnswerWhenShownAgain) {
    Home();
    ShopMenu& shop = *ShopMenu::Instance();
    const KnifeItem& item = *shop.FindKnife("Daggers", "Kris");
    std::vector<bool> answers;
    auto open = [&](bool withAnswer) {
        // withAnswer is copied because it belongs to this one call of open; the item and the
        // answers live in the test body and are captured by reference.
        popups().OpenMenu(MenuType::KnifeUnlock, [&, withAnswer](Menu* menu) {
            static_cast<KnifeUnlockMenu*>(menu)->UpdateData("Daggers", item,
                                                            withAnswer ? KnifeUnlockMenu::Answer([&answers](bool e) { answers.push_back(e); })
                                                                       : KnifeUnlockMenu::Answer());
        });
        h().Step(0.6);
    };
    open(true);
    ASSERT_TRUE(h().Tap(std::string(kDialog) + "/Panel/CancelBtn"));
    h().Tap(std::string(kDialog) + "/Panel/CancelBtn");
    h().Step(0.5);
    // A vector keeps every call, so a second cancel tap that got through would show as {false,
    // false}.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Seramasax");

    // Shown again without an answer: equipping still works and nobody is told.
    open(false);
    ASSERT_TRUE(h().Tap(std::string(kDialog) + "/Panel/EquipBtn"));
    h().Step(0.5);
    // A callback kept from the first showing would add true here and give {false, true}.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Kris");
}

TEST_F(KnifeDialogsTest, TheCongratulationsDialogShowsTheMinutesAndContinuesOnce) {
    Home();
    int continued = 0;
    popups().OpenMenu(MenuType::Congratulation, [&continued](Menu* menu) {
        static_cast<CongratulationsMenu*>(menu)->ShowMenu(30, [&continued] { ++continued; });
    });
    h().Step(0.5);
    auto* text = h().Find("MenuControllerDdl/CongratulationsMenu/Panel/Text")->GetComponent<engine::Text>();
    // Looks for the number alone, so the sentence around it can be reworded or translated.
    EXPECT_NE(text->text().find("30"), std::string::npos) << text->text();
    ASSERT_TRUE(h().Tap("MenuControllerDdl/CongratulationsMenu/Panel/OkBtn"));
    h().Tap("MenuControllerDdl/CongratulationsMenu/Panel/OkBtn");
    h().Step(0.5);
    // The second tap falls in the close and would make this 2 if the button still answered.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(popups().Type(), MenuType::None);
}

}  // namespace

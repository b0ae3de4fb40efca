// The knife shop's pages as a player meets them: the arrows, the pager's choice at the end
// of a drag, buying with apples, a video knife unlocked by rewarded ads, boss and challenge
// progress, the equipped knife's highlight, and the first scroll to the equipped knife.
#include <gtest/gtest.h>

#include <string>

#include "core/EventHandler.h"
#include "core/menu/BtnType.h"
#include "home/DailyTaskData.h"
#include "home/DailyTaskMenu.h"
#include "home/PageScrollViewManager.h"
#include "home/ShopItem.h"
#include "home/ShopMenu.h"
#include "home/ShopScrollViewManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/SnapPager.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/HomeFixture.h"

namespace {

// Helpers that reach the shop through its live objects. Open must run before the others, because
// Shop and Pager dereference the instance without a check. Grid and Cell give null for a page or
// cell that is not in view, so tests call Page first and assert on the cell.
class ShopTest : public HomeFixture {
protected:
    // The home scene, its first selection settled, then the Shop tab.
    void Open() {
        Start();
        h->Step(0.5);
        EventHandler::InvokeSwitchTab(BtnType::Shop);
        h->Step(0.5);
        ASSERT_EQ(Popups()->Type(), MenuType::Shop);
    }
    static ShopMenu& Shop() { return *ShopMenu::Instance(); }
    static engine::SnapPager& Pager() { return *Shop().pageScrollViewManager->listView; }
    // Shows page c and settles on it.
    void Page(int c) {
        Shop().ShowCategory(c);
        // Gives the pager time to come to rest, so that the lookups that follow see page c and not
        // the page being left.
        h->Step(0.6);
    }
    static engine::RecyclingGridView* Grid(int c) {
        engine::GameObject* page = Pager().GetShownItem(c);
        auto* manager = page ? page->GetComponentInChildren<ShopScrollViewManager>() : nullptr;
        return manager ? manager->grid.get() : nullptr;
    }
    static ShopItem* Cell(int c, int i) {
        engine::RecyclingGridView* grid = Grid(c);
        engine::GameObject* cell = grid ? grid->GetShownItem(i) : nullptr;
        return cell ? cell->GetComponent<ShopItem>() : nullptr;
    }
    // A hidden label reads as an empty string, whatever text it still holds. That is how a test
    // sees that a knife no longer shows a price or a count.
    static std::string Progress(ShopItem* cell) { return cell->text->gameObject()->activeSelf() ? cell->text->text() : ""; }
    // Invokes the click handlers directly, so the cell's place on the screen does not matter, then
    // runs one frame for the interface to follow.
    void Press(ShopItem* cell) {
        cell->button->onClick.Invoke();
        h->StepFrames(1);
    }
};

TEST_F(ShopTest, ArrowsStopAtTheFirstAndLastCategory) {
    Open();
    struct Case {
        int category;
        bool pre, next;
    };
    // Categories run from 0 to 6: each end disables the arrow that would leave the range, and 3
    // stands for the middle, where both work.
    for (const Case& c : {Case{0, false, true}, Case{3, true, true}, Case{6, true, false}}) {
        Page(c.category);
        EXPECT_EQ(Shop().preButton->interactable(), c.pre) << c.category;
        EXPECT_EQ(Shop().nextButton->interactable(), c.next) << c.category;
        EXPECT_EQ(Pager().NearestIndex(), c.category);
    }
    // The loop ended on page 6, so one step back lands on 5.
    Shop().PreBtnPressed();
    h->Step(0.6);
    EXPECT_EQ(GameManager::SelectedCategory(), 5);
    EXPECT_EQ(Shop().categoryTxt->label()->text(), "Challenge");
}

// With page 2 in view, where page 2's left edge lies (dx) and the release speed decide
// where the pager settles; 50 counts as a fling, 49.9 does not.
TEST_F(ShopTest, EndOfADragPicksThePageByEdgeAndSpeed) {
    Open();
    Page(2);
    struct Case {
        float dx, vx;
        int target;
    };
    // Below a speed of 50 the pager stays on page 2. A fling moves to the neighbouring edge in its
    // direction: with dx -100 page 2's edge lies left of the view, so a positive speed returns to
    // 2 and a negative one goes on to 3. With dx 100 the same speeds give 1 and 2.
    const Case cases[] = {{0, 49.9f, 2}, {0, -49.9f, 2}, {0, 50, 1},    {0, -50, 3},   {-100, 50, 2},
                          {-100, -50, 3}, {100, 50, 1},  {100, -50, 2}, {-100, 20, 2}, {100, -20, 2}};
    const float width = Pager().viewLength();
    for (const Case& c : cases) {
        // Page 2 starts at offset 2 * width, so subtracting dx puts its left edge dx from the
        // view's left edge. Offset and speed are both set anew for each case, so nothing carries
        // over from the last one.
        Pager().set_scrollOffset(2 * width - c.dx);
        Pager().scrollRect()->set_velocity({c.vx, 0});
        Shop().pageScrollViewManager->OnEndDrag();
        // Read without stepping a frame: this checks the choice itself, not the movement that
        // follows it.
        EXPECT_EQ(Pager().snapTarget(), c.target) << "dx " << c.dx << " vx " << c.vx;
    }
    // A fling past the last page is held on it.
    Page(6);
    Pager().scrollRect()->set_velocity({-400, 0});
    Shop().pageScrollViewManager->OnEndDrag();
    EXPECT_EQ(Pager().snapTarget(), 6);
}

TEST_F(ShopTest, ExactlyThePriceBuysTheKnifeWithoutEquippingIt) {
    Open();
    // A knife bought with apples counts for the day's knife task.
    GameData::set_DailyTaskUnlock(true);
    DailyTaskMenu* tasks = DailyTaskMenu::Instance();
    ASSERT_NE(tasks, nullptr);
    GameData::SetString(DailyTaskMenu::kCurrentKey,
                        DailyTaskData{"knives", {{"UnlockKnife", "Knives", 2, "", "apple", 10}}}.ToJson());
    tasks->StartDailyTask();
    // Set to zero after the task has started, so the 1 expected below can only come from this
    // purchase.
    GameData::SetInt(DailyTaskMenu::ProgressKey("UnlockKnife"), 0);
    GameManager::set_Apple(100);
    ShopItem* kris = Cell(0, 1);
    ASSERT_NE(kris, nullptr);
    EXPECT_EQ(Progress(kris), "100");
    Press(kris);
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Daggers", 1));
    // Buying and equipping are separate presses, so the default dagger is still the selected
    // knife.
    EXPECT_EQ(GameManager::SelectedKnife(), "Daggers/Seramasax");
    EXPECT_TRUE(kris->equipText->gameObject()->activeSelf());
    const auto* buy = engine::services::Analytics::Instance().Last("KnifeBuy");
    ASSERT_NE(buy, nullptr);
    // The value is a variant, and std::get throws if it holds anything but a string.
    EXPECT_EQ(std::get<std::string>(buy->Find("KnifeBuy")->GetValue()), "Daggers/Kris");
    EXPECT_EQ(GameData::GetInt(DailyTaskMenu::ProgressKey("UnlockKnife"), -1), 1);

    // Too few apples for the third dagger: the balance and the lock stay as they were, and the
    // apple shop opens instead.
    GameManager::set_Apple(149);
    Press(Cell(0, 2));
    EXPECT_EQ(GameManager::Apple(), 149);
    EXPECT_FALSE(ShopMenu::GetKnifeUnlock("Daggers", 2));
    EXPECT_EQ(Popups()->Type(), MenuType::AppleShop);
}

TEST_F(ShopTest, AVideoKnifeUnlocksOnItsThirdWatchedAd) {
    Open();
    // Shortens the ad so that the Step(3) after each press covers the whole of it.
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    Page(3);
    ShopItem* carrot = Cell(3, 1);  // three ads
    ASSERT_NE(carrot, nullptr);
    EXPECT_EQ(Progress(carrot), "0/3");
    // Each round is one press and one finished ad. The count goes from 0/3 to 1/3 and 2/3, and the
    // third ad unlocks the knife, which hides the label.
    for (const char* after : {"1/3", "2/3", ""}) {
        Press(carrot);
        EXPECT_TRUE(Shop().watchAdPending());
        h->Step(3);
        EXPECT_FALSE(Shop().watchAdPending());
        EXPECT_EQ(Progress(carrot), after);
    }
    EXPECT_TRUE(ShopMenu::GetKnifeUnlock("Video", 1));
    // The stored value ends at 1. The fallback of 0 would fail this check, so the key must exist.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ShopMenu::WatchAdKey("Video", 1), 0), 1);
}

TEST_F(ShopTest, AnAnswerForAClosedOrReplacedOfferPaysNothing) {
    Open();
    Page(3);
    ASSERT_TRUE(Shop().RequestWatchAd("Video", 0, 2));
    EXPECT_FALSE(Shop().RequestWatchAd("Video", 1, 3));  // one pending request per screen
    EventHandler::InvokeSwitchTab(BtnType::Home);
    h->StepFrames(2);
    // The answer arrives after the shop was left, so it must not count. The key then reads 2,
    // either unchanged or through the fallback.
    Shop().OnWatchAdEarned(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ShopMenu::WatchAdKey("Video", 0), 2), 2);
    EXPECT_FALSE(Shop().watchAdPending());
}

TEST_F(ShopTest, BossAndChallengeCellsShowTheirProgressAndInfo) {
    Open();
    // Stored before page 4 is shown, so its cells already read two defeats when they are filled.
    GameData::SetInt("Boss_Cheese", 2);
    Page(4);
    ShopItem* crown = Cell(4, 6);  // three defeats of the cheese boss
    // The grid holds objects only for cells in view. If the seventh is below the edge, scroll to
    // it and look it up again.
    if (!crown) {
        Grid(4)->MoveToIndex(6);
        h->StepFrames(2);
        crown = Cell(4, 6);
    }
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(Progress(crown), "2/3");
    auto* info = dynamic_cast<ShopItemInfo*>(crown);
    ASSERT_NE(info, nullptr);
    // Pressing a boss knife that is still locked swaps its picture for the unlock hint, and the
    // info button swaps them back.
    Press(crown);
    EXPECT_TRUE(info->infoObj->activeSelf());
    EXPECT_FALSE(crown->knifeImage->gameObject()->activeSelf());
    EXPECT_EQ(info->infoText->text(), "<color=#59EE00>" + crown->item().condition.refName + "</color>");
    info->infoBtn->onClick.Invoke();
    EXPECT_FALSE(info->infoObj->activeSelf());
    EXPECT_TRUE(crown->knifeImage->gameObject()->activeSelf());

    Page(5);
    ShopItem* fang = Cell(5, 0);  // stage 5 of challenge 1, stored stage 1
    ASSERT_NE(fang, nullptr);
    EXPECT_EQ(Progress(fang), "0/5");
}

TEST_F(ShopTest, OnlyTheEquippedKnifeIsHighlightedOnEveryPage) {
    Open();
    Page(6);
    ShopItem* arrow = Cell(6, 2);
    ASSERT_NE(arrow, nullptr);
    // Arrows are owned from the start, so a single press equips.
    Press(arrow);
    EXPECT_EQ(GameManager::SelectedKnife(), "Arrows/" + arrow->item().knifeId);
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 2);
    EXPECT_TRUE(arrow->bgSelected->activeSelf());
    EXPECT_FALSE(Cell(6, 0)->bgSelected->activeSelf());
    Page(0);
    // This dagger was the equipped knife when the shop opened. Its highlight must be gone once
    // another page's knife is chosen, leaving the plain background.
    EXPECT_FALSE(Cell(0, 0)->bgSelected->activeSelf());
    EXPECT_TRUE(Cell(0, 0)->bg->activeSelf());
}

TEST_F(ShopTest, OpeningFromTheTabScrollsToTheEquippedKnifeOnce) {
    Start();
    h->Step(0.5);
    // Index 7 lies far enough down the page that showing it needs an offset above 0. Ownership and
    // selection are set before the tab opens, because opening is what triggers the scroll.
    ShopMenu::SetKnifeUnlock("Daggers", 7, true, true);
    Shop().EquipKnife("Daggers", "Rondel");
    GameManager::set_SelectedKnifeIndex(7);
    EventHandler::InvokeSwitchTab(BtnType::Shop);
    h->Step(0.6);
    ASSERT_NE(Grid(0), nullptr);
    EXPECT_GT(Grid(0)->scrollOffset(), 0);
    EXPECT_TRUE(Cell(0, 7)->bgSelected->activeSelf());
    EXPECT_FALSE(Shop().pageScrollViewManager->isScrolledSelectedPos());
    // Put back by hand, so that a second scroll to the knife would show as an offset above 0.
    Grid(0)->set_scrollOffset(0);
    Page(0);  // rebuilt, not scrolled again
    EXPECT_FLOAT_EQ(Grid(0)->scrollOffset(), 0);
}

}  // namespace

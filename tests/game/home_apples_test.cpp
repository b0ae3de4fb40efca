// The apple balance and the apple shop: the counter's pulse, rows paying after their ads,
// the remote apple list read with care, stale ad answers, and the offline path.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "home/AppleManager.h"
#include "home/AppleShopData.h"
#include "home/AppleShopItem.h"
#include "home/AppleShopMenu.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "tests/game/HomeFixture.h"

namespace {

using Amounts = std::vector<std::optional<int>>;

// Checks how the remote list text becomes row amounts, and how the shop's rows turn watched ads
// into apples. Parsing is tested alone; the shop tests then feed a list in before opening the shop
// and follow a row's request, its stored ad counter and the balance. Most of them answer the
// request by hand through Earn, which needs an open shop, and one goes through the ad layer. These
// defaults are what Parse gives when the text as a whole is refused.
const Amounts kDefaults{60, 150, 250, 500, 1000, 2000};

TEST(AppleShopData, ReadsWholeAmountsAndFallsBackOnlyForAListThatIsNotOne) {
    struct Case {
        const char* text;
        Amounts expected;
    };
    // Valid JSON holding a single number, so only its 5003 characters can be the reason for
    // refusing it.
    const std::string tooLong = "[" + std::string(5000, ' ') + "1]";
    std::string tooMany = "[0";
    // Adds 64 entries to the first one, making 65 valid amounts, so the list is refused for its
    // count alone.
    for (int i = 0; i < 64; ++i) tooMany += ",1";
    tooMany += "]";
    // A bad entry becomes empty but keeps its place, so later rows keep their own amounts: 60.0
    // counts as whole and 1.5 does not, 100000 is the highest accepted and 0 is allowed. An empty
    // list stays empty instead of falling back. The last two texts point into the strings above,
    // which must outlive this array.
    const Case cases[] = {
        {"[60,150,250]", {60, 150, 250}},
        {"[60.0, 1.5, -3, \"7\", null, 100001, 100000, 0]",
         {60, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 100000, 0}},
        {"[1e400]", kDefaults},  // not a number JSON can hold
        {"[]", {}},
        {"", kDefaults},
        {"not json", kDefaults},
        {"{\"a\": 1}", kDefaults},
        {"60", kDefaults},
        {tooLong.c_str(), kDefaults},
        {tooMany.c_str(), kDefaults},
    };
    for (const Case& c : cases) EXPECT_EQ(AppleShopData::Parse(c.text), c.expected) << c.text;
    EXPECT_EQ(AppleShopData::At({60}, 1), std::nullopt);
    EXPECT_EQ(AppleShopData::At({60}, -1), std::nullopt);
}

class AppleShopTest : public HomeFixture {
protected:
    // The list is written after Start, when the GameManager exists, and before the shop opens, so
    // the rows are filled from it.
    void Open(const std::string& remoteList = "[60,150,250]") {
        Start();
        GameManager::Instance()->rcScriptable->appleData = remoteList;
        Popups()->OpenMenu(MenuType::AppleShop);
        h->StepFrames(2);
    }
    static AppleShopItem* Row(int i) { return AppleShopMenu::Instance()->items[static_cast<size_t>(i)].get(); }
    static std::string Progress(int i) { return Row(i)->priceText->text(); }
    // A rewarded ad asked for the row and earned.
    static void Earn(int i) {
        // Stands in for the ad layer by answering the shop's own pending request number. A failed
        // ASSERT here leaves only this helper, and the calling test goes on.
        AppleShopMenu* shop = AppleShopMenu::Instance();
        ASSERT_TRUE(shop->RequestAd(Row(i)));
        shop->OnRewardEarned(shop->pendingRequest());
    }
};

TEST_F(AppleShopTest, ARowPaysWhenItsAdsAreWatchedAndTheCountersPulse) {
    Open();
    GameManager::set_Apple(10);
    engine::Transform* label = h->Find("Canvas/AppleCounter/Count")->transform();
    // Lets the pulse caused by setting the balance to 10 die down, so the enlargement measured
    // below comes from the row's payment.
    h->Step(0.3);
    Earn(0);  // one ad pays 60
    EXPECT_EQ(GameManager::Apple(), 70);
    EXPECT_EQ(Progress(0), "0/1");
    EXPECT_TRUE(h->Find("MenuControllerDdl/GiftImage"));
    h->Step(0.08);
    EXPECT_GT(label->localScale().x, 1.0f);
    h->Step(0.3);
    EXPECT_FLOAT_EQ(label->localScale().x, 1.0f);
    const auto events = engine::services::Analytics::Instance().EventsNamed("Add_apples");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].Find("Type")->GetValue()), "Item1");

    Earn(2);
    // Two of three ads only move the progress. The third pays 250 on top of 70, giving 320, and
    // the counter starts again at 0.
    Earn(2);
    EXPECT_EQ(GameManager::Apple(), 70);
    EXPECT_EQ(Progress(2), "2/3");
    Earn(2);
    EXPECT_EQ(GameManager::Apple(), 320);
    EXPECT_EQ(Progress(2), "0/3");
    // One event for each watched ad, not for each payment: one from the first row and three from
    // the third.
    EXPECT_EQ(engine::services::Analytics::Instance().EventsNamed("Add_apples").size(), 4u);
}

TEST_F(AppleShopTest, ACounterAboveItsAdCountPaysAtTheNextAdAndAdditionsSaturate) {
    Open();
    // A stored count of 7 is already past the three ads this row needs, so the next ad pays and
    // puts it back to 0.
    GameData::SetInt("Item3", 7);
    // Adding 250 would pass INT_MAX by 150, so the balance has to stop at the limit instead of
    // wrapping.
    GameManager::set_Apple(INT_MAX - 100);
    Earn(2);
    EXPECT_EQ(GameManager::Apple(), INT_MAX);
    EXPECT_EQ(GameData::GetInt("Item3", -1), 0);
}

TEST_F(AppleShopTest, ARowWithoutAValidAmountIsDisabled) {
    Open("[60, \"x\"]");
    EXPECT_TRUE(Row(0)->usable());
    EXPECT_FALSE(Row(1)->usable());
    EXPECT_FALSE(Row(2)->usable());
    EXPECT_FALSE(Row(1)->button->interactable());
    EXPECT_EQ(Row(1)->amountText->text(), "-");
    GameManager::set_Apple(5);
    // Firing the event directly gets past the disabled button, so the row itself has to refuse the
    // request.
    Row(1)->button->onClick.Invoke();
    EXPECT_FALSE(AppleShopMenu::Instance()->pending());
    EXPECT_EQ(GameManager::Apple(), 5);
}

TEST_F(AppleShopTest, OnlyTheLatestOpenRequestPays) {
    Open();
    GameManager::set_Apple(0);
    AppleShopMenu* shop = AppleShopMenu::Instance();
    ASSERT_TRUE(shop->RequestAd(Row(0)));
    const int first = shop->pendingRequest();
    EXPECT_FALSE(shop->RequestAd(Row(1)));  // one pending request
    // A number that was never handed out must not pay, even while a real request is open.
    shop->OnRewardEarned(first + 1);
    EXPECT_EQ(GameManager::Apple(), 0);
    Popups()->CloseMenu(true);  // the offer closed
    h->Step(0.5);
    // The number was right, but closing the shop ended its request.
    shop->OnRewardEarned(first);
    EXPECT_EQ(GameManager::Apple(), 0);
}

TEST_F(AppleShopTest, AWatchedAdThroughTheAdLayerPays) {
    Open();
    GameManager::set_Apple(0);
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    h->Step(1);  // the ad networks start
    Row(0)->button->onClick.Invoke();
    EXPECT_TRUE(h->StepUntil([] { return GameManager::Apple() == 60; }, 8));
    EXPECT_FALSE(AppleShopMenu::Instance()->pending());
}

TEST_F(AppleShopTest, OfflineTheRowOpensTheNoInternetDialog) {
    harness::Config config;
    config.offline = true;
    // Started directly because Open would start the fixture without the offline setting.
    Start(config);
    Popups()->OpenMenu(MenuType::AppleShop);
    h->StepFrames(2);
    Row(0)->button->onClick.Invoke();
    EXPECT_EQ(Popups()->Type(), MenuType::NoInternet);
    EXPECT_FALSE(AppleShopMenu::Instance()->pending());
}

}  // namespace

// The wave mode's revive offers and game-over screens in the headless game: the apple price
// and its spread, the wave strips, one rewarded request per offer, the refusal, the gift,
// the wave skip, the community link, and pictures of all four screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/localization/Language.h"
#include "core/ui/Toast.h"
#include "gameplay/runend/GameOverMenu.h"
#include "gameplay/runend/GameOverMenu2.h"
#include "gameplay/runend/ReviveMenu.h"
#include "gameplay/runend/ReviveMenu2.h"
#include "gameplay/runend/WaveStrip.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/game/WaveFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

using State = WaveStripSlot::State;
// One-letter names keep the six-slot rows of the strip table below readable.
constexpr State C = State::Current, P = State::Passed, T = State::ToCome;

// The spread is a percentage of the base, cut toward zero. For 40, -15 % is -6 and gives 34, -1 %
// is -0.4 and leaves 40, and 19 % is 7.6, cut to 7, for 47. A negative base costs 0, and the
// largest int stays where it is instead of overflowing.
TEST(RevivePrice, TheSpreadTruncatesTowardZeroAndRunsFrom34To47) {
    struct Case {
        int base, percent, price;
    };
    for (const Case& c : {Case{40, -15, 34}, Case{40, -1, 40}, Case{40, 0, 40}, Case{40, 19, 47}, Case{0, 19, 0},
                          Case{-10, 5, 0}, Case{INT32_MAX, 19, INT32_MAX}}) {
        EXPECT_EQ(ReviveMenuBase::PriceFor(c.base, c.percent), c.price) << c.base << " " << c.percent;
    }
    // A fixed seed makes the 3000 draws the same on each run, so meeting both ends of the range
    // does not depend on luck.
    engine::Random::InitState(7);
    // Both start outside the expected range, low above it and high below it, so the first draw
    // replaces them.
    int low = 1000, high = 0;
    for (int i = 0; i < 3000; ++i) {
        const int price = ReviveMenuBase::GetRandomWithPercent(40);
        low = std::min(low, price);
        high = std::max(high, price);
    }
    EXPECT_EQ(low, 34);
    EXPECT_EQ(high, 47);
}

// The current wave moves along the strip until it reaches currentSlot and then stays there while
// the numbers shift. With slot 3, wave 2 sits at index 1 of a strip from 1, and wave 9 at index 3
// of a strip from 9 - 3 = 6. The fill is the current index over the five gaps, so index 3 gives
// 0.6. Wave 0 is shown as wave 1.
TEST(WaveStrip, TheReviveAndWaveFailedStripsMarkTheCurrentWave) {
    struct Case {
        int currentSlot, wave;
        float fill;
        int first;
        std::vector<State> states;
    };
    const Case cases[] = {
        {3, 1, 0.0f, 1, {C, T, T, T, T, T}}, {3, 2, 0.2f, 1, {P, C, T, T, T, T}}, {3, 4, 0.6f, 1, {P, P, P, C, T, T}},
        {3, 9, 0.6f, 6, {P, P, P, C, T, T}}, {2, 1, 0.0f, 1, {C, T, T, T, T, T}}, {2, 2, 0.2f, 1, {P, C, T, T, T, T}},
        {2, 7, 0.4f, 5, {P, P, C, T, T, T}}, {3, 0, 0.0f, 1, {C, T, T, T, T, T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.currentSlot) + " wave " + std::to_string(c.wave));
        const WaveStrip strip = WaveStrip::For(c.wave, 6, c.currentSlot);
        EXPECT_FLOAT_EQ(strip.fill, c.fill);
        ASSERT_EQ(strip.slots.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            // The slots number consecutive waves from the first one: a strip from 6 runs 6 to 11.
            EXPECT_EQ(strip.slots[i].wave, c.first + static_cast<int>(i));
            EXPECT_EQ(strip.slots[i].state, c.states[i]) << i;
        }
    }
}

// Plain counting would go past the int range: with the current wave at slot 3, the last slot would
// be INT_MAX + 2. The numbers stop at INT_MAX instead, while the current slot keeps its place and
// state.
TEST(WaveStrip, AWaveAtTheTopOfTheStoredRangeKeepsItsNumbersInRange) {
    for (const int currentSlot : {2, 3}) {
        const WaveStrip strip = WaveStrip::For(INT_MAX, 6, currentSlot);
        ASSERT_EQ(strip.slots.size(), 6u);
        EXPECT_EQ(strip.slots[static_cast<size_t>(currentSlot)].wave, INT_MAX);
        EXPECT_EQ(strip.slots[static_cast<size_t>(currentSlot)].state, C);
        EXPECT_EQ(strip.slots.back().wave, INT_MAX);
    }
}

// An empty name stands for no banner. It comes back for a null record, for a record without
// weights, and for the weights 0 and 500, so 500 is not accepted as a weight, while 100 is.
TEST(GameOverBanner, NoRecordOrNoUsableWeightDrawsNothing) {
    EXPECT_EQ(GameOverMenu::DrawBanner(nullptr), "");
    GameOverRcData data;
    EXPECT_EQ(GameOverMenu::DrawBanner(&data), "");
    data.bannerProbability.Set("AppleBtn", 0);
    data.bannerProbability.Set("Other", 500);
    EXPECT_EQ(GameOverMenu::DrawBanner(&data), "");
    data.bannerProbability.Set("Other", 100);
    EXPECT_EQ(GameOverMenu::DrawBanner(&data), "Other");
    // With randomBtn set, the key of weight 0 is accepted as well. The draw is not seeded here, so
    // the check is just that one of the two names comes back.
    data.randomBtn = true;
    const std::string any = GameOverMenu::DrawBanner(&data);
    EXPECT_TRUE(any == "AppleBtn" || any == "Other");
}

TEST(GameOverLinks, OnlyWebAddressesLeaveTheGame) {
    for (const char* good : {"https://chat.example.org/torvane", "HTTP://example.org"}) EXPECT_TRUE(GameOverMenu::IsWebLink(good)) << good;
    for (const char* bad : {"", "javascript:alert(1)", "mailto:team@example.org", "file:///etc/passwd", "httpsx://a",
                            "https://a\nb"})
        EXPECT_FALSE(GameOverMenu::IsWebLink(bad)) << bad;
}

engine::services::FullScreenAdPresenter& Presenter() { return engine::services::FullScreenAdPresenter::Instance(); }

// Brings the game to a lost run and gives access to the menus that follow. A test calls OpenOnline
// first, then Lose or a direct OpenMenu. As in other gtest helpers, a failed ASSERT in here
// returns from the helper and does not stop the test.
class RunEndTest : public WaveFixture {
protected:
    // Boots to home (so the ad networks are up), then opens the wave scene.
    void OpenOnline(const std::function<void(GameManager&)>& prepare = {}, harness::Config config = {}) {
        Boot(config);
        // Scene 1 is home and scene 2 the wave scene. Home has to be reached before the settings
        // below are made and the wave scene is loaded.
        ASSERT_TRUE(h().StepUntil([&] { return h().activeScene() == 1; }, 10));
        Presenter().Timing().rewardedCountdown = 0.5;
        gm().gameMode = GameMode::Normal;
        // Remote configuration may have switched to the second screens; each test picks.
        gm().rcScriptable->newReviveScreen = false;
        gm().rcScriptable->waveFailedScreen = false;
        // Runs after the defaults and before the wave scene loads, so a test can turn the second
        // screens back on.
        if (prepare) prepare(gm());
        engine::SceneManager::LoadScene(2);
        h().StepFrames(3);
        ASSERT_NE(GamePlayManager::Instance(), nullptr);
    }
    // Throws the first knife into a stuck one and waits for the offer.
    void Lose() {
        // Five knives keep the wave from being won by the first throw, and the stuck knife at 90
        // is placed where that throw lands, so it ends the run.
        Replace([](Circle& b) {
            b.totalKnife = 5;
            b.RandomLevels[0].KnifeAngles = {90};
        });
        ASSERT_TRUE(ThrowAndLand());
        ASSERT_TRUE(gm().isGameOver);
        ASSERT_TRUE(h().StepUntil([&] { return Screen() != MenuType::Gameplay; }, 1));
        // Game time, not wall time. Lose polls frame by frame, so the moment is right to within
        // about a frame, and the refusal delay is measured from here.
        openedAt_ = engine::Time::time();
    }
    double openedAt_ = 0;
    // Counts over the whole captured log, so a test has to compare totals. The search from
    // position 7 starts right behind "Banner "; a further space there means a longer message,
    // which is left out.
    static int BannerLines() {
        int n = 0;
        // "Banner <key>", the key one word (the ad layer's banner lines say more).
        for (const auto& line : engine::Log::Captured())
            n += line.text.rfind("Banner ", 0) == 0 && line.text.find(' ', 7) == std::string::npos;
        return n;
    }
    // Gives an empty string while there is no toast or it has no text object, so a wait can poll
    // this before the first toast appears.
    static std::string ToastText() {
        Toast* toast = Toast::Instance();
        return toast && toast->messageTransform ? toast->messageTransform->text() : std::string();
    }
    // Full screens and popups have separate controllers, so a shop can be open while the revive
    // offer stays the current screen beneath it.
    MenuType Screen() { return MenuController::Instance()->Type(); }
    MenuType Popup() { return MenuControllerDdl::Instance()->Type(); }
    // T has to be the class registered for the given type. The cast result is dereferenced at
    // once, without a null check.
    template <typename T>
    T& Menu(MenuType type) {
        return *dynamic_cast<T*>(MenuController::Instance()->GetMenu(type));
    }
};

TEST_F(RunEndTest, ApplesReviveAtAPriceEqualToTheBalanceAndTooFewOpenTheAppleShop) {
    OpenOnline();
    Lose();
    ASSERT_EQ(Screen(), MenuType::Revive);
    auto& revive = Menu<ReviveMenu>(MenuType::Revive);
    // The price is drawn at random within the spread, so the test reads it and sets the balance to
    // suit.
    const int price = revive._spendApple;
    EXPECT_GE(price, 34);
    EXPECT_LE(price, 47);
    EXPECT_EQ(revive.appleTxt->text(), std::to_string(price));

    GameManager::set_Apple(price - 1);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/ReviveMenu/Body/AppleBtn"));
    EXPECT_EQ(Popup(), MenuType::AppleShop);
    EXPECT_EQ(Screen(), MenuType::Revive);
    EXPECT_EQ(GameManager::Apple(), price - 1);
    // The shop popup has to go before the second tap on the same button.
    MenuControllerDdl::Instance()->CloseMenu(true);
    h().Step(0.3);

    // A balance equal to the price is enough and leaves exactly 0.
    GameManager::set_Apple(price);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/ReviveMenu/Body/AppleBtn"));
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_FALSE(gm().isGameOver);
    h().Step(0.5);
    EXPECT_EQ(Screen(), MenuType::Gameplay);
    // The revive hands out one knife, and one alone waits at the spawn point.
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 1);
}

TEST_F(RunEndTest, OneRewardedRequestPerOfferAndNoReviveAfterTheRefusal) {
    OpenOnline([](GameManager& g) { g.rcScriptable->changeRevive.noThanksDelayTime = 2; });
    Lose();
    auto& revive = Menu<ReviveMenu>(MenuType::Revive);
    EXPECT_FALSE(revive.noThanksBtn->gameObject()->activeSelf());
    ASSERT_TRUE(h().StepUntil([&] { return revive.noThanksBtn->gameObject()->activeSelf(); }, 3));
    // The tolerance of 0.05 s covers about three frames at 60 per second.
    EXPECT_NEAR(engine::Time::time() - openedAt_, 2.0, 0.05);

    // A second press while the first is pending asks for nothing more: one revive.
    revive.ContinueBtn();
    revive.ContinueBtn();
    EXPECT_TRUE(revive.adPending());
    h().Step(10);
    EXPECT_FALSE(gm().isGameOver);
    EXPECT_EQ(Screen(), MenuType::Gameplay);
    EXPECT_EQ(LogCount("Revive ignored"), 0);
    EXPECT_EQ(wave().TotalSpawnKnife(), 1);

    // Lost again: the player refuses while the ad is on its way; its reward revives nothing.
    h().Step(0.5);
    Lose();
    ASSERT_EQ(Screen(), MenuType::Revive);
    // Just past the 2-second delay, so the refusal is on offer again.
    h().Step(2.1);
    revive.ContinueBtn();
    revive.NoThanks();
    EXPECT_EQ(Screen(), MenuType::GameOver);
    // Long enough for the requested ad to finish. Its reward belongs to an offer already refused,
    // so the run has to stay over.
    h().Step(10);
    EXPECT_TRUE(gm().isGameOver);
    EXPECT_EQ(Screen(), MenuType::GameOver);
    EXPECT_EQ(wave().knifeSpawnPoint->childCount(), 0);
    EXPECT_EQ(GameData::IsFirstTryOnLevel(), 1);
}

// A negative delay counts as none, so the refusal shows almost at once. Not-a-number and a huge
// delay have to show it within ten seconds. The limits add 0.05 s for the frame steps and check
// just the latest moment, not the earliest.
TEST_F(RunEndTest, AnUnusableRefusalDelayStillShowsTheRefusal) {
    OpenOnline();
    struct Case {
        float remote;
        double shownBy;
    };
    for (const Case& c : {Case{-3, 0.05}, Case{NAN, 10.05}, Case{1e9f, 10.05}}) {
        SCOPED_TRACE(c.remote);
        gm().rcScriptable->changeRevive.noThanksDelayTime = c.remote;
        // The offer is opened directly, without playing a run, so the game-over flag has to be set
        // by hand.
        gm().isGameOver = true;
        MenuController::Instance()->OpenMenu(MenuType::Revive);
        auto& revive = Menu<ReviveMenu>(MenuType::Revive);
        EXPECT_TRUE(h().StepUntil([&] { return revive.noThanksBtn->gameObject()->activeSelf(); }, c.shownBy));
        MenuController::Instance()->CloseMenu(true);
        h().Step(0.3);
    }
}

TEST_F(RunEndTest, OfflineTheAdButtonOnlyToastsAndTheGiftOpensTheNoInternetDialog) {
    OpenOnline();
    Lose();
    // Switched off after the run is lost, so the game starts online and just the two ad buttons
    // meet the missing network.
    engine::services::Reachability::SetReachable(false);
    auto& revive = Menu<ReviveMenu>(MenuType::Revive);
    revive.ContinueBtn();
    EXPECT_FALSE(revive.adPending());
    EXPECT_EQ(Screen(), MenuType::Revive);
    revive.NoThanks();
    ASSERT_EQ(Screen(), MenuType::GameOver);
    auto& over = Menu<GameOverMenu>(MenuType::GameOver);
    over.GiftBtnPressed();
    EXPECT_FALSE(over.giftPending());
    EXPECT_EQ(Popup(), MenuType::NoInternet);
    // The gift button stays, so the player can try again once online.
    EXPECT_TRUE(over.gift->gameObject()->activeSelf());
}

// A network that never answers: the waiting overlay gives up with its "try again" toast and
// the offer stays, ready to ask again.
TEST_F(RunEndTest, AnAdThatNeverComesEndsInTheTryAgainToastAndTheOfferStays) {
    OpenOnline();
    // Both networks are replaced, so that neither can deliver an ad and end the wait early.
    for (AdNetwork network : {AdNetwork::AdMob, AdNetwork::AppLovin}) FakeAdNetwork::Install(network);
    const std::string tryAgain = Language::GetText(WordIDs::TryAgainlaterID);
    Lose();
    auto& revive = Menu<ReviveMenu>(MenuType::Revive);
    revive.ContinueBtn();
    ASSERT_TRUE(revive.adPending());
    EXPECT_TRUE(h().StepUntil([&] { return ToastText() == tryAgain; }, 9));
    EXPECT_FALSE(revive.adPending());
    EXPECT_EQ(Screen(), MenuType::Revive);
    // Gives the first toast and overlay time to go before the next screen opens.
    h().Step(3);
    revive.NoThanks();
    ASSERT_EQ(Screen(), MenuType::GameOver);
    auto& over = Menu<GameOverMenu>(MenuType::GameOver);
    // Both waits look for the same words. Without clearing the text, the first toast would satisfy
    // the second wait at once.
    Toast::Instance()->messageTransform->set_text("");
    over.GiftBtnPressed();
    ASSERT_TRUE(over.giftPending());
    EXPECT_TRUE(h().StepUntil([&] { return ToastText() == tryAgain; }, 9));
    EXPECT_FALSE(over.giftPending());
    EXPECT_TRUE(over.gift->gameObject()->activeSelf());
}

// With a count of 2 the first refusal shows no ad and the second does. The menu is closed and
// opened again in between, so the count has to outlast a single offer.
TEST_F(RunEndTest, EveryNthRefusalShowsAnInterstitial) {
    OpenOnline([](GameManager& g) {
        g.noThanksAdCount = 2;
        g.changeLikeOrmund.noThanksAdCount = 2;
    });
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        gm().isGameOver = true;
        MenuController::Instance()->OpenMenu(MenuType::Revive);
        h().Step(0.2);
        Menu<ReviveMenu>(MenuType::Revive).NoThanks();
        EXPECT_EQ(gm().isShowNoThanksAd, refusal == 2);
        MenuController::Instance()->CloseMenu(true);
        h().Step(0.3);
    }
    EXPECT_FALSE(gm().isReadyNoThanksAd);
}

TEST_F(RunEndTest, TheGiftPaysOncePerOpeningAndTheCommunityLinkOpensOnlyOverTheWeb) {
    OpenOnline([](GameManager& g) {
        g.rcScriptable->discordLink = "javascript:alert(1)";
        // Without a record there is nothing to draw a banner from, so no banner line may appear in
        // the log.
        g.rcScriptable->gameOverRcData.reset();
    });
    Lose();
    GameManager::set_Apple(10);
    Menu<ReviveMenu>(MenuType::Revive).NoThanks();
    ASSERT_EQ(Screen(), MenuType::GameOver);
    auto& over = Menu<GameOverMenu>(MenuType::GameOver);
    EXPECT_GE(over._gift, 40);
    EXPECT_LE(over._gift, 59);
    EXPECT_EQ(over.giftTxt->text(), "+ " + std::to_string(over._gift));
    EXPECT_EQ(over.gameOverScoreLbl->text(), std::to_string(GameManager::Score()));
    EXPECT_EQ(BannerLines(), 0);
    EXPECT_FALSE(over.discordBtn->gameObject()->activeSelf());
    // The buttons are compared by their x offsets, where opposite signs mean the same distance
    // from the centre.
    auto x = [](const engine::Ref<engine::Button>& b) { return b->gameObject()->rectTransform()->anchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(over.homeBtn), -x(over.shareBtn)) << "the two round buttons close up around the centre";

    ASSERT_TRUE(h().Tap("GamePlayCanvas/GameOverMenu/Body/Gift"));
    // A second press while the first is pending. The balance below has to grow by one gift, not
    // two.
    over.GiftBtnPressed();
    h().Step(10);
    EXPECT_EQ(GameManager::Apple(), 10 + over._gift);
    EXPECT_FALSE(over.gift->gameObject()->activeSelf());
    // Even a reward delivered straight to the menu pays nothing once the gift has been paid in
    // this opening.
    over.GiftReward();
    EXPECT_EQ(GameManager::Apple(), 10 + over._gift);

    // A link changed to a web address shows the button at the next opening and opens there.
    engine::services::UrlOpener::Instance().ClearRecord();
    over.DiscordBtn();
    gm().rcScriptable->discordLink = "https://chat.example.org/torvane";
    // The record starts with randomBtn off and no weights; the next line adds its single key.
    gm().rcScriptable->gameOverRcData = GameOverRcData{false, {}};
    gm().rcScriptable->gameOverRcData->bannerProbability.Set("AppleBtn", 60);
    // The new link and banner take effect when the menu opens, so it has to be closed and opened
    // again.
    MenuController::Instance()->CloseMenu(true);
    h().Step(0.3);
    MenuController::Instance()->OpenMenu(MenuType::GameOver);
    EXPECT_TRUE(over.discordBtn->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(x(over.shareBtn), 0) << "three buttons keep their row";
    // With the share button at 0, home and the community button lie equally far to either side.
    EXPECT_FLOAT_EQ(x(over.homeBtn), -x(over.discordBtn));
    EXPECT_EQ(BannerLines(), 1);
    EXPECT_TRUE(engine::Log::Contains("Banner AppleBtn"));
    over.DiscordBtn();
    EXPECT_EQ(engine::services::UrlOpener::Instance().Opened(), std::vector<std::string>{"https://chat.example.org/torvane"});
    // Sharing without a share service leaves the screen as it is.
    over.ShareBtn();
    EXPECT_EQ(Screen(), MenuType::GameOver);
}

TEST_F(RunEndTest, TheWaveFailedScreenSkipsAWaveForItsPriceAndRestartsTheSameScene) {
    OpenOnline([](GameManager& g) {
        g.rcScriptable->newReviveScreen = true;
        g.rcScriptable->waveFailedScreen = true;
        g.rcScriptable->skipWaveApple = 70;
    });
    // Set before the run is lost, because the strips take their numbers from the wave when the
    // screens open.
    GameData::set_Wave(7);
    Lose();
    ASSERT_EQ(Screen(), MenuType::Revive2);
    auto& revive = Menu<ReviveMenu2>(MenuType::Revive2);
    EXPECT_EQ(revive.waveTxt->text(), "7");
    // The revive strip keeps the current wave at index 3, so its first number is 7 - 3 = 4.
    EXPECT_EQ(revive.waveTexts[0]->text(), "4");
    revive.NoThanks();
    ASSERT_EQ(Screen(), MenuType::GameOver2);
    auto& failed = Menu<GameOverMenu2>(MenuType::GameOver2);
    EXPECT_EQ(failed.skipCountTxt->text(), "70");
    // This strip keeps the current wave at index 2, two of five gaps, hence 0.4 where the revive
    // strip would show 0.6.
    EXPECT_FLOAT_EQ(failed.fillBar->fillAmount(), 0.4f);

    // One apple short: the shop opens and the wave stays at 7.
    GameManager::set_Apple(69);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GameOverMenu2/Body/SkipWaveBtn"));
    EXPECT_EQ(Popup(), MenuType::AppleShop);
    EXPECT_EQ(GameData::Wave(), 7);
    MenuControllerDdl::Instance()->CloseMenu(true);
    h().Step(0.3);

    GameManager::set_Apple(70);
    // Taken before the skip, so the check does not depend on restarts made earlier.
    const int restarts = gm().gameRestartCount;
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GameOverMenu2/Body/SkipWaveBtn"));
    h().StepFrames(3);
    EXPECT_EQ(GameManager::Apple(), 0);
    EXPECT_EQ(GameData::Wave(), 8);
    EXPECT_EQ(gm().gameRestartCount, restarts + 1);
    // The skip loads the wave scene again and goes straight back to play, without passing through
    // home.
    EXPECT_EQ(h().activeScene(), 2);
    EXPECT_EQ(Screen(), MenuType::Gameplay);
    EXPECT_FALSE(gm().isGameOver);
}

// Pictures of the four screens, kept in the temporary folder for a look.
TEST_F(RunEndTest, ScreenshotsOfTheReviveAndGameOverScreensOfBothKinds) {
    harness::Config config;
    config.render = true;
    OpenOnline({}, config);
    GameData::set_Wave(6);
    GameManager::set_Score(23);
    // The folder name is fixed, so a later run replaces the pictures of the one before.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "torvane_run_end";
    std::filesystem::create_directories(dir);
    const MenuType screens[] = {MenuType::Revive, MenuType::Revive2, MenuType::GameOver, MenuType::GameOver2};
    for (MenuType type : screens) {
        SCOPED_TRACE(MenuTypeName(type));
        // The menus are opened one after another without a lost run, so the flag is set for each.
        gm().isGameOver = true;
        MenuController::Instance()->OpenMenu(type);
        h().Step(1);
        const std::string png = (dir / (MenuTypeName(type) + ".png")).string();
        ASSERT_TRUE(h().Screenshot(png));
        const auto image = engine::LoadPng(png);
        ASSERT_TRUE(image);
        // The gold title near the top of the screen.
        bool gold = false;
        // Looks at every second pixel of a 200 by 110 area, at most 100 * 55 = 5500 samples, and
        // stops at the first gold one. A single match is enough, so the exact place of the letters
        // does not matter.
        for (int x = 170; x < 370 && !gold; x += 2)
            for (int y = 90; y < 200 && !gold; y += 2) {
                const engine::Rgba8 p = image->GetPixel(x, y);
                gold = p.r > 220 && p.g > 170 && p.b < 120;
            }
        EXPECT_TRUE(gold);
        // Closes this screen before the next one opens, so two of them do not share a picture.
        MenuController::Instance()->CloseMenu(true);
        h().Step(0.3);
    }
}

}  // namespace

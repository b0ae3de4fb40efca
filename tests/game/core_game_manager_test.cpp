/*
 * Checks the GameManager singleton and its static run values: what a launch stores, which managers
 * a setter refreshes, and how the counters, the one-second clock and the mode starts behave.
 * Stored values live in PlayerPrefs and outlast a manager, while its flags and counters belong to
 * the instance. Spies stand in for the two play managers, and empty scenes make loads visible
 * without building a game. Much of the behaviour needs stepped frames, so tests move time by hand
 * before they look.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameConstants.h"
#include "core/GameManager.h"
#include "core/localization/Language.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/TweenSystem.h"
#include "tests/game/RecordingToast.h"
#include "tests/support/GameFixture.h"

namespace {

// Records which keys were written, to tell a repeated write from no write.
class RecordingSettings : public engine::MemorySettings {
public:
    std::vector<std::string> intWrites;
    // Notes the key and then stores as usual, so reads through the game's accessors still work.
    void SetInt(std::string_view key, int value) override {
        intWrites.emplace_back(key);
        MemorySettings::SetInt(key, value);
    }
};

// Overrides only count the calls, so a test sees that a refresh was asked for without needing the
// labels it would draw on.
class WaveManagerSpy : public GamePlayManager {
public:
    int scores = 0, labels = 0;
    void UpdateScore() override { ++scores; }
    void UpdateLabel() override { ++labels; }
};

class ChallengeManagerSpy : public ChallengeGamePlayManager {
public:
    int scores = 0;
    void UpdateScore() override { ++scores; }
};

class ShopMenu : public Menu {};

class GameManagerTest : public GameFixture {
protected:
    // The scene registry is static and outlives the test, so the stub scenes have to be taken out
    // again.
    ~GameManagerTest() override {
        for (int index : stubScenes_) engine::SceneManager::Unregister(index);
    }
    GameManager& Manager() { return *GameManager::Instance(); }

    // Empty scenes under the build's indices, so a mode's load goes through and is seen.
    std::vector<int>& RecordSceneLoads() {
        for (int index = 0; index < GameScene::Count; ++index) {
            engine::SceneManager::Register(index, "Stub", [] {});
            stubScenes_.push_back(index);
        }
        engine::SceneManager::AddSceneLoaded([this](int index) { loads_.push_back(index); });
        return loads_;
    }

    // A popup layer that holds only the apple shop.
    static MenuControllerDdl* MakePopupsWithAppleShop() {
        // The scope spans the whole build, so the shop's type and the menu list are filled in
        // before it closes.
        engine::Engine::DeferScope scope;
        engine::GameObject* root = engine::GameObject::Create("Popups");
        auto* shop = engine::GameObject::Create("AppleShop", root->transform())->AddComponent<ShopMenu>();
        shop->_type = MenuType::AppleShop;
        auto* popups = root->AddComponent<MenuControllerDdl>();
        popups->_menus.emplace_back(shop);
        return popups;
    }

private:
    std::vector<int> stubScenes_;
    std::vector<int> loads_;
};

TEST_F(GameManagerTest, FirstLaunchNamesThePlayerAndRecordsThePlayDate) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const std::string name = GameData::PlayerName();
    // The match points into the name it was made from, so the name is kept in a local and not
    // passed as a temporary.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("Player(\\d{4})"))) << name;
    const int number = std::stoi(m[1]);
    // The pattern alone would also accept 0000 to 1110; the range check rules those out.
    EXPECT_GE(number, 1111);
    EXPECT_LE(number, 9999);
    EXPECT_EQ(GameData::PlayDate(), "2026-03-14");
    EXPECT_TRUE(engine::Log::Contains("Device Ram: "));
    EXPECT_EQ(gm->deviceRam.empty(), false);
    EXPECT_TRUE(gm->isAndroid);

    // A later launch keeps both.
    engine::DestroyImmediate(gm->gameObject());
    // A later date and another random seed: if the second launch made up the values again, at
    // least the date would differ.
    engine::Clock::Advance(engine::TimeSpan::FromDays(3));
    engine::Random::InitState(99);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameData::PlayerName(), name);
    EXPECT_EQ(GameData::PlayDate(), "2026-03-14");
}

// Nothing is assigned by the test, so the settings object must be found by the manager itself.
TEST_F(GameManagerTest, AManagerWithoutAnAssetUsesTheShippedOne) {
    ASSERT_NE(Manager().rcScriptable, nullptr);
    EXPECT_EQ(Manager().rcScriptable->ratingArray, (std::vector<int>{2, 5, 10}));
    EXPECT_EQ(GameManager::EntryInterstitial(), Manager().rcScriptable->entryInterstitial);
}

TEST_F(GameManagerTest, StageRaisesTheHighLevelFromEqualOn) {
    auto store = std::make_shared<RecordingSettings>();
    engine::PlayerPrefs::Use(store);
    // Seeds the high level, and the clear after it keeps this write out of the record.
    GameData::set_highLevel(5);
    store->intWrites.clear();
    const struct {
        int stage;
        bool written;
        int highLevel;
    } cases[] = {{4, false, 5}, {5, true, 5}, {6, true, 6}};
    for (const auto& c : cases) {
        store->intWrites.clear();
        GameManager::set_Stage(c.stage);
        const bool written = !store->intWrites.empty() && store->intWrites.back() == "High_Level_key";
        EXPECT_EQ(written, c.written) << c.stage;
        EXPECT_EQ(GameData::highLevel(), c.highLevel) << c.stage;
        EXPECT_EQ(GameManager::Stage(), c.stage);
    }
}

TEST_F(GameManagerTest, RunSettersRefreshOnlyLiveManagers) {
    // The setters run first with no managers in the scene: they must store their value and must
    // not create a manager just to refresh it.
    GameManager::set_ChallengeScore(3);
    GameManager::set_CurrentChallenge(2);
    GameManager::set_Score(1);
    EXPECT_EQ(engine::FindObjectOfType<ChallengeGamePlayManager>(), nullptr);  // none created
    EXPECT_EQ(engine::FindObjectOfType<GamePlayManager>(), nullptr);

    auto* wave = engine::GameObject::Create("Wave")->AddComponent<WaveManagerSpy>();
    auto* challenge = engine::GameObject::Create("Challenge")->AddComponent<ChallengeManagerSpy>();
    GameManager::set_Score(10);
    GameManager::set_Stage(2);
    GameManager::set_ChallengeScore(4);
    GameManager::set_CurrentChallenge(3);
    EXPECT_EQ(wave->scores, 1);
    EXPECT_EQ(wave->labels, 1);
    // Both challenge setters refresh the same score display, hence 2, while score and stage each
    // reach their own method on the wave manager.
    EXPECT_EQ(challenge->scores, 2);
    EXPECT_EQ(GameManager::Score(), 10);
    EXPECT_EQ(GameManager::ChallengeScore(), 4);
    EXPECT_EQ(GameManager::CurrentChallenge(), 3);
}

TEST_F(GameManagerTest, RefusalCounterArmsTheInterstitialEveryNth) {
    GameManager& gm = Manager();
    gm.changeLikeOrmund.noThanksAdCount = 2;
    // Starting a run copies the configured interval into the live counter.
    gm.LoadNormalMode();
    EXPECT_EQ(gm.noThanksAdCount, 2);
    gm.CheckShowNoThankAd();
    EXPECT_EQ(gm.noThanksAdCount, 1);
    EXPECT_FALSE(gm.isReadyNoThanksAd);
    gm.CheckShowNoThankAd();
    EXPECT_TRUE(gm.isReadyNoThanksAd);
    // With an interval of 2, the first refusal leaves 1. The second uses it up, sets the flag and
    // fills the counter again at once, ready for the next round.
    EXPECT_EQ(gm.noThanksAdCount, 2);
    gm.CheckShowNoThankAd();  // ignored while the interstitial is due
    EXPECT_EQ(gm.noThanksAdCount, 2);
}

TEST_F(GameManagerTest, RatingCountsOncePerVisitAndCyclesThroughTheThresholds) {
    GameManager& gm = Manager();
    gm.rcScriptable->ratingArray = {2, 5, 10};
    GameData::set_ShowRatingIndex(2);

    gm.SetRatingIndex();
    // The first call set a flag that blocks further counting until it is cleared, so this one must
    // change nothing.
    gm.SetRatingIndex();  // same visit
    EXPECT_EQ(GameData::ShowRatingRemainingIndex(), 1);

    std::vector<int> dueAt;
    for (int visit = 2; visit <= 12; ++visit) {
        // Clearing the flag is what makes the next call count as a new visit.
        gm.ratingShowInNextSession = false;  // the home screen was visited in between
        gm.SetRatingIndex();
        if (GameData::IsRatingShow()) {
            dueAt.push_back(visit);
            GameData::set_IsRatingShow(false);  // the prompt was shown
        }
    }
    // The thresholds count from the start of a cycle, so the gaps are 2, 3 and 5 visits. After the
    // 10th the list starts over, and its first entry makes the next one due at 10 + 2 = 12.
    EXPECT_EQ(dueAt, (std::vector<int>{2, 5, 10, 12}));
    EXPECT_TRUE(engine::Log::Contains("rating--2--5"));
    EXPECT_TRUE(engine::Log::Contains("rating--0--2"));

    // Once a rating is submitted, a new visit no longer moves the counter.
    GameData::set_IsRatingSubmit(true);
    gm.ratingShowInNextSession = false;
    const int before = GameData::ShowRatingRemainingIndex();
    gm.SetRatingIndex();
    EXPECT_EQ(GameData::ShowRatingRemainingIndex(), before);
}

TEST_F(GameManagerTest, ARatingIndexOutsideTheListStays) {
    GameManager& gm = Manager();
    // With an empty list there is no next threshold to move to. The prompt still becomes due after
    // one visit, and the index stays at 1 instead of reading past the list.
    gm.rcScriptable->ratingArray.clear();
    GameData::set_ShowRatingIndex(1);
    gm.SetRatingIndex();
    EXPECT_TRUE(GameData::IsRatingShow());
    EXPECT_EQ(GameData::ShowRatingIndex(), 1);
}

// Subscribes for as long as it lives. The listener captures this object's address, so it must stay
// where it was made.
class TickCounter {
public:
    TickCounter() { EventHandler::OnSecondTick.Add(this, [this] { ++ticks; }); }
    ~TickCounter() { EventHandler::OnSecondTick.Remove(this); }
    int ticks = 0;
};

TEST_F(GameManagerTest, OneSecondClockRaisesAtMostOneTickPerFrame) {
    Manager();
    // Frame time is capped by this value; it is raised so that a single step of 2.5 s arrives
    // whole.
    eng.time().maximumDeltaTime = 10;
    TickCounter counter;
    eng.Step(2.5);
    EXPECT_EQ(counter.ticks, 1);
    // One tick takes one second off: 2.5 leaves 1.5. The next frame makes 1.6, ticks again and
    // leaves 0.6, so a long frame is caught up over later frames and not in a burst.
    EXPECT_FLOAT_EQ(Manager().accumulator(), 1.5f);
    eng.Step(0.1);
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_NEAR(Manager().accumulator(), 0.6f, 1e-5);
    // Five frames bring 0.6 to 1.1, enough for one tick.
    Step(0.5, 0.1);
    EXPECT_EQ(counter.ticks, 3);
}

TEST_F(GameManagerTest, NoTickWhilePaused) {
    Manager();
    eng.time().maximumDeltaTime = 10;
    TickCounter counter;
    // Leaves 1.5 s saved up, more than a tick needs, so the paused frames below prove that the
    // pause itself holds the tick back.
    eng.Step(2.5);
    ASSERT_EQ(counter.ticks, 1);
    engine::Time::set_timeScale(0);
    StepFrames(10, 0.5);
    EXPECT_EQ(counter.ticks, 1);
    engine::Time::set_timeScale(1);
    // The saved time is kept over the pause, so even a frame of 0.01 s ticks at once.
    eng.Step(0.01);
    EXPECT_EQ(counter.ticks, 2);
}

TEST_F(GameManagerTest, ModeStartsSetTheFlagsAndLoadTheSceneAfterADelay) {
    const std::vector<int>& loads = RecordSceneLoads();
    GameManager& gm = Manager();
    // A leftover entry from an earlier run, which starting the fruit mode must clear.
    gm.fruitData.push_back({});

    gm.LoadFruitMode();
    EXPECT_TRUE(gm.fruitData.empty());
    EXPECT_TRUE(gm.isPlay);
    EXPECT_EQ(gm.gameMode, GameMode::FruitHit);
    // Nothing has loaded after 0.15 s, but the scene is there after 0.25 s, so the delay lies in
    // between.
    Step(0.15, 0.05);
    EXPECT_TRUE(loads.empty());
    Step(0.1, 0.05);
    EXPECT_EQ(loads, (std::vector<int>{4}));

    gm.LoadChallenge(3);
    EXPECT_EQ(gm.gameMode, GameMode::Challenge);
    EXPECT_EQ(gm.selectedChallenge, 3);
    Step(0.25, 0.05);
    float faded = 0;
    // The tween would run for 5 s, far longer than the wait, so an active count of zero means the
    // mode start stopped it.
    engine::Tweens().To<float>([&] { return faded; }, [&](float v) { faded = v; }, 1.0f, 5.0f);
    gm.LoadNormalMode();
    EXPECT_EQ(gm.gameMode, GameMode::Normal);
    Step(0.25, 0.05);
    // Fruit, challenge and normal mode load scenes 4, 3 and 2. The challenge number passed in is
    // kept apart in selectedChallenge.
    EXPECT_EQ(loads, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(engine::Tweens().ActiveCount(), 0);  // every tween stopped before the load
}

TEST_F(GameManagerTest, NotEnoughCoinShowsTheToastThenTheAppleShop) {
    std::vector<std::string> calls;
    RecordingToast* toast = RecordingToast::Make();
    MakePopupsWithAppleShop();
    // When the shop opens, the listener adds one "toast" for each toast shown so far. Had the shop
    // come first, the list would hold only "shop".
    EventHandler::OnMenuChanged.Add(this, [&](MenuType type) {
        if (type != MenuType::AppleShop) return;
        calls.insert(calls.end(), toast->shown.size(), "toast");
        calls.push_back("shop");
    });
    Manager().NotEnoughCoin();
    EventHandler::OnMenuChanged.Remove(this);
    EXPECT_EQ(toast->shown, (std::vector<std::string>{Language::GetText(WordIDs::NotEnoughAppleForBuyID)}));
    EXPECT_EQ(calls, (std::vector<std::string>{"toast", "shop"}));
}

TEST_F(GameManagerTest, ScreenHeightIsTwiceTheMainCameraSize) {
    // Without a main camera the height is 0 and not an error.
    EXPECT_EQ(GameManager::ScreenHeight(), 0.0f);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    // The tag is what makes this camera the main one. Its orthographic size is half the visible
    // height, so 6.4 gives 12.8.
    go->set_tag("MainCamera");
    go->AddComponent<engine::Camera>()->set_orthographicSize(6.4f);
    EXPECT_FLOAT_EQ(GameManager::ScreenHeight(), 12.8f);
}

}  // namespace

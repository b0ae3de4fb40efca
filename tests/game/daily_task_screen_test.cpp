// The task tab's screen in the home scene: rows that follow the stored progress, claims that
// pay once, the ad row, knife rewards looked up at the claim, the play time with its hours,
// the day's rotation with the injected clock, the locked state and the tab's dot, and the
// pictures of the tab. Set TORVANE_KEEP_SCREENSHOTS to keep the PNGs in the temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/EventHandler.h"
#include "core/localization/Language.h"
#include "core/menu/BtnType.h"
#include "core/timing/Timer.h"
#include "home/DailyTaskMenu.h"
#include "home/KnifeDataScriptable.h"
#include "home/ShopMenu.h"
#include "home/TaskItem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/game/HomeFixture.h"

namespace {

class DailyTaskScreenTest : public HomeFixture {
protected:
    static constexpr const char* kList = "MenuControllerDdl/DailyTaskMenu/Panel/Content1/Tasks/Content/";
    static constexpr const char* kTab = "Canvas/BottomNavBar/Strip/Tabs/DailyTaskTab";

    // Boots at `wave` with tasks unlocked and `set` as the day's set, started just now.
    void Boot(const DailyTaskData& set, int wave = 10, harness::Config config = {}) {
        Start(config);
        GameManager::Instance()->rcScriptable->dailyTaskUnlockLevel = 3;
        GameData::set_Wave(wave);
        GameData::set_DailyTaskUnlock(true);
        // The reward chain's showing of this launch is over, so a return to Home opens nothing.
        GameManager::Instance()->isShowFreeDailyReward = false;
        UseSet(set);
        h->Step(0.5);  // the Home tab's selection
    }
    void UseSet(const DailyTaskData& set) {
        GameData::SetString(DailyTaskMenu::kCurrentKey, set.ToJson());
        Timer::SetNextTime(DailyTaskMenu::kDayTimerKey, engine::Clock::Now().AddHours(24));
        for (const DailyTaskItem& task : set.dailyTaskItems) {
            GameData::SetInt(DailyTaskMenu::ProgressKey(task.taskId), task.taskId == "DailyLogin" ? 1 : 0);
            GameData::SetInt(DailyTaskMenu::ClaimedKey(task.taskId), 0);
            if (task.taskId == "PlayMinutes") GameData::SetInt(DailyTaskMenu::kPlayMinutesKey, task.taskCount * 60);
        }
        Tasks()->StartDailyTask();
    }
    // Opens the tab from the bar and lets the rows slide in.
    void OpenTab() {
        h->Step(0.5);  // a selection still playing refuses taps
        if (Popups()->Type() == MenuType::DailyTask) {
            ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/HomeTab"));
            h->Step(0.5);
        }
        ASSERT_TRUE(h->Tap(kTab));
        ASSERT_EQ(Popups()->Type(), MenuType::DailyTask);
        h->Step(1.5);
    }
    static DailyTaskMenu* Tasks() { return DailyTaskMenu::Instance(); }

    std::string Row(size_t i) const { return std::string(kList) + DailyTaskMenu::RowName(i); }
    TaskItem* Item(size_t i) {
        engine::GameObject* go = h->Find(Row(i));
        return go ? go->GetComponent<TaskItem>() : nullptr;
    }
    std::string Text(size_t i, const std::string& child) {
        engine::GameObject* go = h->Find(Row(i) + "/" + child);
        return go ? go->GetComponent<engine::Text>()->text() : "<none>";
    }
    // What the row's button says: Go, Claim or Claimed.
    std::string Button(size_t i) {
        const std::string btn = Row(i) + "/" + DailyTaskMenu::kRowButton;
        if (h->Find(btn + "/YellowBtn")) return "Go";
        engine::GameObject* label = h->Find(btn + "/GreenBtn/BtnTxt");
        return label ? label->GetComponent<engine::Text>()->text() : "<none>";
    }
    bool TapRow(size_t i) { return h->Tap(Row(i) + "/" + DailyTaskMenu::kRowButton); }
    static int Progress(const std::string& id) { return GameData::GetInt(DailyTaskMenu::ProgressKey(id), -1); }
    static bool Claimed(const std::string& id) { return GameData::GetInt(DailyTaskMenu::ClaimedKey(id), 0) == 1; }
    static void OwnEveryAppleKnife() {
        ShopMenu* shop = ShopMenu::Instance();
        for (int c = 0; c <= KnifeDataScriptable::kLastAppleCategory; ++c)
            for (size_t i = 0; i < shop->Category(c)->items.size(); ++i)
                ShopMenu::SetKnifeUnlock(shop->CategoryId(c), static_cast<int>(i), true, true);
    }
    // The first knife still locked, as "Category/index".
    static std::string FirstLockedKnife() {
        std::string found = "none";
        ShopMenu::Instance()->GetFirstLockKnife(
            0, [&](int i, const std::string& cat, const KnifeItem&) { found = cat + "/" + std::to_string(i); }, {},
            true);
        return found;
    }

    std::optional<engine::Texture> Shoot(const std::string& name) {
        const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                          ("torvane_tasks_" + std::to_string(getpid()) + "_" + name + ".png");
        if (!h->Screenshot(png.string())) return std::nullopt;
        auto picture = engine::LoadPng(png.string());
        if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) {
            std::error_code ignored;
            std::filesystem::remove(png, ignored);
        }
        return picture;
    }
};

const DailyTaskData kMixed{"mixed",
                           {{"DailyLogin", "Daily Login", 1, "", "apple", 20},
                            {"LevelComplete", "Levels", 3, "", "apple", 40},
                            {"DefeatBoss", "Boss", 1, "", "knife", 1},
                            {"PlayMinutes", "Play", 90, "", "apple", 60}}};

// Go while below the count, Claim at or above it, Claimed once paid; a claim pays once
// whether tapped twice, tapped in one frame twice or met again after re-opening the tab.
TEST_F(DailyTaskScreenTest, RowsFollowACompletionAndAClaimPaysOnce) {
    Boot(kMixed);
    GameData::set_DailyTaskDot(true);
    EventHandler::InvokeUpdateDot();
    ASSERT_NE(h->Find(std::string(kTab) + "/Block/Dot"), nullptr);
    OpenTab();
    EXPECT_FALSE(GameData::DailyTaskDot());
    EXPECT_EQ(h->Find(std::string(kTab) + "/Block/Dot"), nullptr);
    EXPECT_EQ(Text(0, "Title"), "Daily Login");  // no text of that name: the record's title
    EXPECT_EQ(Text(1, "Title"), "Clear stages: 3");
    EXPECT_EQ(Text(1, "Reward"), "40");
    EXPECT_EQ(Button(0), "Claim");
    EXPECT_EQ(Button(1), "Go");
    EXPECT_EQ(Text(1, "Count"), "0/3");

    GameManager* gm = GameManager::Instance();
    DailyTaskMenu::Update(TaskIds::LevelComplete);
    DailyTaskMenu::Update(TaskIds::LevelComplete);
    h->Step(1.1);
    EXPECT_EQ(Text(1, "Count"), "2/3");
    EXPECT_EQ(Button(1), "Go");
    EXPECT_FALSE(gm->isTaskUnlock);
    DailyTaskMenu::Update(TaskIds::LevelComplete);
    EXPECT_TRUE(gm->isTaskUnlock);
    h->Step(1.1);
    EXPECT_EQ(Text(1, "Count"), "3/3");
    EXPECT_EQ(Button(1), "Claim");

    GameManager::set_Apple(100);
    ASSERT_TRUE(TapRow(1));
    EXPECT_EQ(GameManager::Apple(), 140);
    EXPECT_TRUE(Claimed("LevelComplete"));
    EXPECT_EQ(Button(1), "Claimed");
    EXPECT_EQ(h->Find(Row(1) + "/AppleImage"), nullptr);
    ASSERT_TRUE(TapRow(1));
    EXPECT_EQ(GameManager::Apple(), 140);
    EXPECT_EQ(ToastText(), Language::GetText(WordIDs::AlreadyClaimedID));
    Item(0)->OnClick();
    Item(0)->OnClick();
    EXPECT_EQ(GameManager::Apple(), 160);

    OpenTab();
    EXPECT_EQ(Button(0), "Claimed");
    EXPECT_EQ(Button(1), "Claimed");
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(GameManager::Apple(), 160);
}

// Progress stored past the count (an older build) still reads as complete, shown at the count.
TEST_F(DailyTaskScreenTest, ProgressPastTheCountIsComplete) {
    Boot(kMixed);
    GameData::SetInt(DailyTaskMenu::ProgressKey("LevelComplete"), 5);
    OpenTab();
    EXPECT_EQ(Button(1), "Claim");
    EXPECT_EQ(Text(1, "Count"), "3/3");
}

// The knife is looked for at the claim: the one found when the tab opened may be owned by
// then, and with none left the task pays the apples of the ad it would have become.
TEST_F(DailyTaskScreenTest, AKnifeTaskClaimLooksTheKnifeUpAgain) {
    Boot({"knives", {{"DefeatBoss", "Boss", 1, "", "knife", 1}, {"LevelComplete", "Levels", 1, "", "knife", 1}}});
    OpenTab();
    const std::string atOpening = FirstLockedKnife();
    const auto slash = atOpening.find('/');
    ShopMenu::SetKnifeUnlock(atOpening.substr(0, slash), std::stoi(atOpening.substr(slash + 1)), true, true);
    const std::string next = FirstLockedKnife();
    ASSERT_NE(next, atOpening);
    GameData::SetInt(DailyTaskMenu::ProgressKey("DefeatBoss"), 1);
    GameData::SetInt(DailyTaskMenu::ProgressKey("LevelComplete"), 1);
    h->Step(1.1);
    ASSERT_EQ(Button(0), "Claim");
    ASSERT_TRUE(TapRow(0));
    EXPECT_NE(FirstLockedKnife(), next) << "the claim unlocked the knife still locked";
    EXPECT_EQ(Button(0), "Claimed");

    OwnEveryAppleKnife();
    GameManager::set_Apple(0);
    ASSERT_TRUE(TapRow(1));
    EXPECT_EQ(GameManager::Apple(), DailyTaskMenu::kNoKnifeApples);
    EXPECT_TRUE(Claimed("LevelComplete"));
}

// With every knife owned a knife task is shown as an ad worth apples; watching it completes it.
TEST_F(DailyTaskScreenTest, WithEveryKnifeOwnedAKnifeTaskIsAnAdWorthApples) {
    Boot({"knife", {{"DefeatBoss", "Boss", 1, "", "knife", 1}}});
    OwnEveryAppleKnife();
    OpenTab();
    EXPECT_EQ(Item(0)->dailyTaskItem.taskId, "WatchAd2");
    EXPECT_EQ(Text(0, "Title"), "Watch Ad");
    EXPECT_EQ(Text(0, "Count"), "0/1");
    EXPECT_EQ(Text(0, "Reward"), "30");
    engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
    ASSERT_TRUE(TapRow(0));
    h->Step(3);
    EXPECT_EQ(Progress("WatchAd2"), 1);
    EXPECT_EQ(Button(0), "Claim");
    GameManager::set_Apple(0);
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(GameManager::Apple(), 30);
}

// The ad row counts for its own id (even with every knife owned), once per ad watched to the
// end, with one request at a time; an ad closed early or no internet counts nothing.
TEST_F(DailyTaskScreenTest, TheWatchAdRowCreditsItsOwnIdOncePerWatchedAd) {
    Boot({"ads", {{"WatchAd", "Ads", 3, "", "apple", 50}}});
    OwnEveryAppleKnife();
    OpenTab();
    auto& presenter = engine::services::FullScreenAdPresenter::Instance();
    presenter.Timing().rewardedCountdown = 0.5;
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(Tasks()->adPending());
    Item(0)->OnClick();  // a second request while one is pending is refused
    h->Step(3);
    EXPECT_EQ(Progress("WatchAd"), 1);
    EXPECT_EQ(GameData::GetInt(DailyTaskMenu::ProgressKey("WatchAd2"), 0), 0);
    EXPECT_EQ(Text(0, "Count"), "1/3");
    EXPECT_FALSE(GameManager::Instance()->isTaskUnlock);

    presenter.Timing().rewardedCountdown = 5;
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(h->StepUntil([&] { return presenter.IsShowing(); }, 3));
    presenter.Close();
    h->Step(10);
    EXPECT_EQ(Progress("WatchAd"), 1);
    // The request of the ad closed early can never pay; the next tap asks again.
    presenter.Timing().rewardedCountdown = 0.5;
    ASSERT_TRUE(TapRow(0));
    h->Step(3);
    EXPECT_EQ(Progress("WatchAd"), 2);

    engine::services::Reachability::SetReachable(false);
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(ToastText(), Language::GetText(WordIDs::CheckInternetID));
    EXPECT_FALSE(Tasks()->adPending());
    engine::services::Reachability::SetReachable(true);
}

// The play time left shows its hours; when it runs out the task is complete even while the
// tab is closed.
TEST_F(DailyTaskScreenTest, PlayMinutesShowsHoursAndCompletesWhenTheTimeRunsOut) {
    Boot({"play", {{"PlayMinutes", "Play", 200, "", "apple", 60}}});
    OpenTab();
    EXPECT_EQ(Text(0, "Title"), "Play for 200 min");
    const struct {
        int seconds;
        const char* shown;
    } table[] = {{3 * 3600 + 20 * 60 + 5, "03:20:05"}, {3600, "01:00:00"}, {59 * 60 + 59, "59:59"}, {7, "00:07"}};
    for (const auto& c : table) {
        Tasks()->playTime = c.seconds;
        Item(0)->Refresh();
        EXPECT_EQ(Text(0, "Count"), c.shown);
    }
    ASSERT_TRUE(h->Tap("Canvas/BottomNavBar/Strip/Tabs/HomeTab"));
    Tasks()->playTime = 0;
    h->Step(1.1);
    EXPECT_EQ(Progress("PlayMinutes"), 200);
    OpenTab();
    EXPECT_EQ(Button(0), "Claim");
    EXPECT_EQ(Text(0, "Count"), "200/200");
}

// The day runs 24 hours from its first tick: local midnight alone changes nothing, the end of
// the day brings another set, whose rows replace the old ones on the open tab.
TEST_F(DailyTaskScreenTest, ANewDayAcrossLocalMidnightShowsTheNextSetsRows) {
    harness::Config config;
    config.now = engine::DateTime::FromYmd(2026, 12, 26, 21, 30, 0, engine::DateTimeKind::Utc);
    Start(config);
    engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(2));  // 23:30 local
    const engine::DateTime started = engine::Clock::UtcNow();
    GameManager::Instance()->rcScriptable->dailyTaskUnlockLevel = 3;
    GameData::set_Wave(30);  // every challenge task shows
    GameData::set_DailyTaskUnlock(true);
    Tasks()->StartDailyTask();
    h->Step(1.1);
    ASSERT_TRUE(Tasks()->currentTasks());
    const std::string first = Tasks()->currentTasks()->dailyTaskId;
    OpenTab();
    auto shownIds = [] {
        std::vector<std::string> ids;
        for (TaskItem* row : Tasks()->rows()) ids.push_back(row->dailyTaskItem.taskId);
        return ids;
    };
    auto setIds = [] {
        std::vector<std::string> ids;
        for (const DailyTaskItem& task : Tasks()->currentTasks()->dailyTaskItems) ids.push_back(task.taskId);
        return ids;
    };
    EXPECT_EQ(shownIds(), setIds());

    engine::Clock::SetFixed(started.AddHours(1));  // 00:30 local, the next calendar day
    h->Step(1.1);
    EXPECT_EQ(Tasks()->currentTasks()->dailyTaskId, first);

    engine::Clock::SetFixed(started.AddHours(24).AddMinutes(1));
    h->Step(1.1);
    ASSERT_NE(Tasks()->currentTasks()->dailyTaskId, first);
    h->Step(1.5);
    EXPECT_EQ(shownIds(), setIds());
    ASSERT_NE(Item(0), nullptr);
    EXPECT_EQ(Item(0)->dailyTaskItem.taskId, Tasks()->currentTasks()->dailyTaskItems[0].taskId);
    EXPECT_EQ(Button(0), "Claim");  // the new day's login
    const std::string timer =
        h->Find("MenuControllerDdl/DailyTaskMenu/Panel/Content1/Timer/TimerTxt")->GetComponent<engine::Text>()->text();
    EXPECT_EQ(timer.rfind("23h ", 0), 0u) << timer;
}

// Below the tab's unlock wave the padlock shows; reaching it unlocks the feature on opening,
// with the day's rows at once, and the challenge tasks wait for their waves.
TEST_F(DailyTaskScreenTest, TheLockedStateAndTheUnlockOnOpening) {
    Start();
    GameManager::Instance()->rcScriptable->dailyTaskUnlockLevel = 5;
    GameManager::Instance()->isShowFreeDailyReward = false;  // as in Boot
    engine::SceneManager::LoadScene(1);  // the tabs read their unlock wave when they start
    h->Step(0.6);
    GameData::set_Wave(4);
    OpenTab();
    EXPECT_NE(h->Find("MenuControllerDdl/DailyTaskMenu/Panel/Locked/UnlockTxt"), nullptr);
    EXPECT_EQ(h->Find("MenuControllerDdl/DailyTaskMenu/Panel/Content1"), nullptr);
    EXPECT_FALSE(GameData::DailyTaskUnlock());

    GameData::set_Wave(5);
    OpenTab();
    EXPECT_TRUE(GameData::DailyTaskUnlock());
    EXPECT_EQ(h->Find("MenuControllerDdl/DailyTaskMenu/Panel/Locked"), nullptr);
    ASSERT_TRUE(Tasks()->currentTasks());
    EXPECT_FALSE(Tasks()->rows().empty());
    EXPECT_EQ(Progress("DailyLogin"), 1);

    UseSet({"gates", {{"DesertStormChallenge", "", 1, "", "apple", 1}, {"FreezyWinterChallenge", "", 1, "", "apple", 1},
                      {"DenseForestChallenge", "", 1, "", "apple", 1}, {"SummerBeachChallenge", "", 1, "", "apple", 1},
                      {"CompleteChallenge", "", 1, "", "apple", 1}, {"DefeatChallengeBoss", "", 1, "", "apple", 1}}});
    const struct {
        int wave;
        std::vector<std::string> shown;
    } table[] = {
        {5, {}},
        {6, {"FreezyWinterChallenge", "CompleteChallenge", "DefeatChallengeBoss"}},
        {11, {"FreezyWinterChallenge", "DenseForestChallenge", "CompleteChallenge", "DefeatChallengeBoss"}},
        {20, {"FreezyWinterChallenge", "DenseForestChallenge", "SummerBeachChallenge", "CompleteChallenge",
              "DefeatChallengeBoss"}},
        {21, {"DesertStormChallenge", "FreezyWinterChallenge", "DenseForestChallenge", "SummerBeachChallenge",
              "CompleteChallenge", "DefeatChallengeBoss"}},
    };
    for (const auto& c : table) {
        GameData::set_Wave(c.wave);
        Tasks()->InitData();
        std::vector<std::string> ids;
        for (TaskItem* row : Tasks()->rows()) ids.push_back(row->dailyTaskItem.taskId);
        EXPECT_EQ(ids, c.shown) << "wave " << c.wave;
    }
}

// Where Go leads for the tasks done elsewhere.
TEST_F(DailyTaskScreenTest, GoLeadsToWhereTheTaskIsDone) {
    Boot({"go",
          {{"PlayMinutes", "", 10, "", "apple", 1},
           {"UnlockKnife", "", 1, "", "apple", 1},
           {"RateUs", "", 1, "", "apple", 1},
           {"LevelComplete", "", 5, "", "apple", 1},
           {"Share", "", 1, "", "apple", 1}}});
    OpenTab();
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(Popups()->Type(), MenuType::None);

    OpenTab();
    ASSERT_TRUE(TapRow(1));
    EXPECT_EQ(Popups()->Type(), MenuType::Shop);
    h->Step(1);  // the pages slide to it
    EXPECT_EQ(GameManager::SelectedCategory(), KnifeDataScriptable::kLastAppleCategory);

    OpenTab();
    auto& urls = engine::services::UrlOpener::Instance();
    const size_t opened = urls.Opened().size();
    ASSERT_TRUE(TapRow(2));
    EXPECT_EQ(urls.Opened().size(), opened + 1);
    EXPECT_EQ(Progress("RateUs"), 1);
    EXPECT_TRUE(GameData::IsRatingSubmit());
    EXPECT_FALSE(GameManager::Instance()->isTaskUnlock);
    h->Step(1.5);
    EXPECT_EQ(Button(2), "Claim");

    ASSERT_TRUE(TapRow(4));
    EXPECT_EQ(Scene()->Type(), MenuType::Setting);
    Scene()->CloseMenu(true);
    h->Step(1);

    ASSERT_TRUE(TapRow(3));
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_TRUE(h->StepUntil([this] { return h->activeScene() == 2; }, 3));
}

TEST_F(DailyTaskScreenTest, PicturesOfTasksInProgressClaimableAndClaimed) {
    harness::Config config;
    config.render = true;
    Boot(kMixed, 10, config);
    Tasks()->playTime = 75 * 60 + 12;
    GameData::SetInt(DailyTaskMenu::ProgressKey("LevelComplete"), 2);
    OpenTab();
    auto progress = Shoot("in_progress");
    ASSERT_TRUE(progress);
    GameData::SetInt(DailyTaskMenu::ProgressKey("LevelComplete"), 3);
    GameData::SetInt(DailyTaskMenu::ProgressKey("DefeatBoss"), 1);
    h->Step(1.1, 0.1);
    auto claimable = Shoot("claimable");
    ASSERT_TRUE(claimable);
    for (size_t i : {0u, 1u, 2u}) {
        ASSERT_TRUE(TapRow(i));
        h->Step(0.3, 0.1);
    }
    h->Step(2.5, 0.1);
    auto claimed = Shoot("claimed");
    ASSERT_TRUE(claimed);
}

}  // namespace

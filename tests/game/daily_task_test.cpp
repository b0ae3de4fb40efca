// The daily task service as the game runs it: a set chosen on the first tick after the
// feature unlocks, progress counted up to each task's count, a new set on a new day.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/timing/Timer.h"
#include "gameplay/wave/GamePlayManager.h"
#include "home/DailyTaskMenu.h"
#include "services/rating/RateUsMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/game/HomeFixture.h"

namespace {

// Drives the task service through its public calls and checks what it leaves in GameData, the
// store both sides share. Most fixture tests start with Unlocked(), which boots the home scene,
// opens the feature and ticks once so that a set exists, then call Update, move the clock or leave
// the app, and read the result with Progress(). Tests that need a particular set store its JSON
// under the current-set key, call StartDailyTask to load it and only then zero the progress. The
// plain TEST cases cover the shipped resource, the parser and the choice of the next set without
// booting a scene.
class DailyTaskTest : public HomeFixture {
protected:
    DailyTaskMenu* Tasks() {
        DailyTaskMenu* tasks = DailyTaskMenu::Instance();
        // EXPECT, because gtest's fatal assertions need a function that returns void.
        EXPECT_NE(tasks, nullptr);
        return tasks;
    }
    // Unlocks the feature and lets the first tick choose a set.
    DailyTaskMenu* Unlocked() {
        Start();
        // The flag has to be set before the tick: with the feature locked, a tick chooses no set.
        // StartDailyTask only loads what is stored, so on a fresh store the set comes from Tick.
        GameData::set_DailyTaskUnlock(true);
        DailyTaskMenu* tasks = Tasks();
        tasks->StartDailyTask();
        tasks->Tick();
        return tasks;
    }
    // The default of -1 tells a key that was never written from a stored progress of 0.
    static int Progress(const std::string& id) { return GameData::GetInt(DailyTaskMenu::ProgressKey(id), -1); }
};

TEST(DailyTaskResource, HoldsSeveralDistinctSetsOfKnownTasks) {
    const auto text = engine::Resources::LoadText(DailyTaskMenu::kResource);
    ASSERT_TRUE(text);
    const auto sets = DailyTaskData::ParseList(*text);
    std::set<std::string> ids;
    for (const DailyTaskData& set : sets) {
        ids.insert(set.dailyTaskId);
        EXPECT_FALSE(set.dailyTaskItems.empty()) << set.dailyTaskId;
        for (const DailyTaskItem& item : set.dailyTaskItems) {
            // Progress is reported by TaskIds value, so a name without one could not be counted by
            // Update.
            EXPECT_TRUE(TaskIdFromName(item.taskId)) << item.taskId;
            EXPECT_TRUE(item.rewardType == "apple" || item.rewardType == "knife") << item.taskId;
            EXPECT_GT(item.taskCount, 0) << item.taskId;
        }
    }
    EXPECT_GE(ids.size(), 2u);
    // The set of ids drops duplicates, so a repeated id makes it smaller than the list: ids a, b,
    // b give 2 against 3. Rotation compares sets by id and would take two such sets for one.
    EXPECT_EQ(ids.size(), sets.size());
}

TEST(DailyTaskRecords, BadTextIsRefusedAndAStoredSetRoundTrips) {
    // In turn: no text, a cut-off object, an object where a list belongs, items that are not a
    // list, a negative count and a count given as text. ParseList throws on these, while ParseOne
    // below reports bad text with an empty result.
    for (const char* bad : {"", "{", "{}", "[{\"dailyTaskItems\": 3}]", "[{\"dailyTaskItems\": [{\"taskCount\": -1}]}]",
                            "[{\"dailyTaskItems\": [{\"taskCount\": \"x\"}]}]"})
        EXPECT_ANY_THROW(DailyTaskData::ParseList(bad)) << bad;
    EXPECT_FALSE(DailyTaskData::ParseOne("not json"));
    DailyTaskData set{"s", {{"PlayMinutes", "Play", 10, "Earn", "apple", 60}}};
    const auto back = DailyTaskData::ParseOne(set.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dailyTaskId, "s");
    ASSERT_EQ(back->dailyTaskItems.size(), 1u);
    EXPECT_EQ(back->dailyTaskItems[0].taskCount, 10);
    EXPECT_EQ(back->dailyTaskItems[0].rewardCount, 60);
}

TEST_F(DailyTaskTest, LockedFeatureCountsNothingAndChoosesNoSet) {
    Start();
    DailyTaskMenu* tasks = Tasks();
    tasks->StartDailyTask();
    tasks->Tick();
    EXPECT_FALSE(tasks->currentTasks());
    DailyTaskMenu::Update(TaskIds::LevelComplete);
    // Still -1, so the locked feature wrote nothing at all, not even a zero.
    EXPECT_EQ(Progress("LevelComplete"), -1);
}

TEST_F(DailyTaskTest, FirstTickChoosesASetWithTheLoginDone) {
    DailyTaskMenu* tasks = Unlocked();
    ASSERT_TRUE(tasks->currentTasks());
    // The chosen set is stored in the same form ToJson gives, which is what StartDailyTask reads
    // back at the next launch.
    EXPECT_EQ(GameData::GetString(DailyTaskMenu::kCurrentKey, ""), tasks->currentTasks()->ToJson());
    EXPECT_EQ(Progress("DailyLogin"), 1);
    EXPECT_TRUE(tasks->CheckUnlock("DailyLogin"));
    for (const DailyTaskItem& task : tasks->currentTasks()->dailyTaskItems)
        if (task.taskId != "DailyLogin") EXPECT_EQ(Progress(task.taskId), 0) << task.taskId;
}

// Counts while below the count, completes at it, and a complete task stays as it is even
// when its stored progress went past the count.
TEST_F(DailyTaskTest, ProgressStopsAtTheCountAndFlagsTheCompletingStep) {
    DailyTaskMenu* tasks = Unlocked();
    const DailyTaskItem* login = tasks->GetTask("DailyLogin");
    ASSERT_NE(login, nullptr);
    const DailyTaskItem* other = nullptr;
    // The test does not fix which set was chosen, so it searches for a task with a count above 1;
    // a count of 1 would have no step that leaves the task unfinished. The last match is used.
    for (const DailyTaskItem& task : tasks->currentTasks()->dailyTaskItems)
        if (task.taskCount > 1 && TaskIdFromName(task.taskId)) other = &task;
    ASSERT_NE(other, nullptr);
    const TaskIds id = *TaskIdFromName(other->taskId);
    GameManager* gm = GameManager::FindInstance();
    // Runs one step short of the count: for a count of 3, two updates leave the flag down and the
    // third, after the loop, raises it.
    for (int i = 1; i < other->taskCount; ++i) {
        DailyTaskMenu::Update(id);
        EXPECT_FALSE(gm->isTaskUnlock) << i;
    }
    DailyTaskMenu::Update(id);
    EXPECT_TRUE(gm->isTaskUnlock);
    EXPECT_EQ(Progress(other->taskId), other->taskCount);
    DailyTaskMenu::Update(id);
    EXPECT_EQ(Progress(other->taskId), other->taskCount);
    GameData::SetInt(DailyTaskMenu::ProgressKey(other->taskId), other->taskCount + 3);
    DailyTaskMenu::Update(id);
    EXPECT_EQ(Progress(other->taskId), other->taskCount + 3);
    // An id outside the set changes nothing.
    DailyTaskMenu::Update(TaskIds::WatchAd2);
    // The expected value is 0 rather than the -1 of a missing key, so this also relies on a zero
    // being stored for an id the set does not hold.
    EXPECT_EQ(Progress("WatchAd2"), 0);
}

TEST_F(DailyTaskTest, ANewDayBringsAnotherSetAndResetsProgress) {
    DailyTaskMenu* tasks = Unlocked();
    std::string previous = tasks->currentTasks()->dailyTaskId;
    for (int day = 1; day <= 6; ++day) {
        const std::string login = DailyTaskMenu::ProgressKey("DailyLogin");
        // Clearing the login makes the check for 1 below meaningful: only the start of a new day
        // can have set it again. The tick before the clock moves must leave the set alone.
        GameData::SetInt(login, 0);
        tasks->Tick();
        EXPECT_EQ(tasks->currentTasks()->dailyTaskId, previous) << "the day is not over";
        // 24.01 hours is 36 seconds past the full day. Each round moves on from the current time,
        // so the six days add up.
        engine::Clock::SetFixed(engine::Clock::UtcNow().AddHours(24.01));
        tasks->Tick();
        const std::string now = tasks->currentTasks()->dailyTaskId;
        EXPECT_NE(now, previous) << day;
        EXPECT_EQ(GameData::GetInt(login, 0), 1) << day;
        previous = now;
    }
}

// A stored set that cannot be read is replaced at once, not left empty until the day ends.
TEST_F(DailyTaskTest, AnUnreadableStoredSetIsReplacedOnTheNextTick) {
    DailyTaskMenu* tasks = Unlocked();
    ASSERT_TRUE(tasks->currentTasks());
    GameData::SetString(DailyTaskMenu::kCurrentKey, "{not json");
    tasks->StartDailyTask();
    EXPECT_FALSE(tasks->currentTasks());
    tasks->Tick();
    ASSERT_TRUE(tasks->currentTasks());
    EXPECT_TRUE(DailyTaskData::ParseOne(GameData::GetString(DailyTaskMenu::kCurrentKey, "")));
    // At least 23.9 of the 24 hours must remain, so the replacement set gets practically a whole
    // day.
    EXPECT_GT(Timer::RemindingTimeSpan(DailyTaskMenu::kDayTimerKey).TotalHours(), 23.9);
}

TEST(DailyTaskChoices, NeverTheCurrentSetUnlessItIsTheOnlyOne) {
    const DailyTaskData a{"a", {}}, b{"b", {}};
    auto ids = [](const std::vector<DailyTaskData>& sets) {
        std::string out;
        for (const auto& s : sets) out += s.dailyTaskId;
        return out;
    };
    // With no current set both are offered, and with a current one it is left out. A lone set is
    // offered again, since leaving it out would give nothing to choose from.
    EXPECT_EQ(ids(DailyTaskMenu::Choices({a, b}, std::nullopt)), "ab");
    EXPECT_EQ(ids(DailyTaskMenu::Choices({a, b}, a)), "b");
    EXPECT_EQ(ids(DailyTaskMenu::Choices({a}, a)), "a");
    EXPECT_EQ(ids(DailyTaskMenu::Choices({}, a)), "");
}

// The seconds still to play are stored on focus loss and quit as well as on pause.
TEST_F(DailyTaskTest, PlayTimeIsStoredOnEveryWayOut) {
    DailyTaskMenu* tasks = Unlocked();
    int seconds = 40;
    // The unary plus turns each lambda into a plain function pointer, giving the braced list the
    // single element type it needs.
    for (auto leave : {+[](DailyTaskMenu& t) { t.OnApplicationPause(true); },
                       +[](DailyTaskMenu& t) { t.OnApplicationFocus(false); },
                       +[](DailyTaskMenu& t) { t.OnApplicationQuit(); }}) {
        // The values are 41, 42 and 43. A way out that stored nothing would leave the previous
        // number behind and fail the check.
        tasks->playTime = ++seconds;
        leave(*tasks);
        EXPECT_EQ(GameData::GetInt(DailyTaskMenu::kPlayMinutesKey, -99), seconds);
    }
    // The 7 exists only in memory, so getting 43 back shows that StartDailyTask reads the stored
    // seconds.
    tasks->playTime = 7;
    tasks->StartDailyTask();
    EXPECT_EQ(tasks->playTime, seconds);
}

// A stage cleared in the wave mode reaches the task directly.
TEST_F(DailyTaskTest, TheWaveModeCountsClearedStages) {
    DailyTaskMenu* tasks = Unlocked();
    DailyTaskData levels{"levels", {{"LevelComplete", "Levels", 5, "", "apple", 10}}};
    GameData::SetString(DailyTaskMenu::kCurrentKey, levels.ToJson());
    tasks->StartDailyTask();
    // Zeroed after loading, because the set chosen earlier may have left another value or none for
    // this task.
    GameData::SetInt(DailyTaskMenu::ProgressKey("LevelComplete"), 0);
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/PlayBtn"));
    ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 2; }, 3));
    h->Step(1);
    ASSERT_NE(GamePlayManager::Instance(), nullptr);
    // Called directly in place of playing a stage through; the progress must arrive although the
    // home scene is no longer the active one.
    GamePlayManager::Instance()->NextLevel();
    EXPECT_EQ(Progress("LevelComplete"), 1);
}

TEST_F(DailyTaskTest, RatingTheAppCountsTheRateTask) {
    DailyTaskMenu* tasks = Unlocked();
    DailyTaskData rate{"rate", {{"RateUs", "Rate", 1, "", "apple", 30}}};
    GameData::SetString(DailyTaskMenu::kCurrentKey, rate.ToJson());
    tasks->StartDailyTask();
    GameData::SetInt(DailyTaskMenu::ProgressKey("RateUs"), 0);
    Popups()->OpenMenu(MenuType::RateUs);
    auto* dialog = dynamic_cast<RateUsMenu*>(Popups()->GetMenu(MenuType::RateUs));
    ASSERT_NE(dialog, nullptr);
    dialog->OnRateUs();
    EXPECT_EQ(Progress("RateUs"), 1);
    // The count is 1, so this single update is also the completing one and raises the flag.
    EXPECT_TRUE(GameManager::FindInstance()->isTaskUnlock);
}

}  // namespace

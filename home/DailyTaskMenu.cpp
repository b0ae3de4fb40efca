/*
 * Keeps the current task set and its progress in GameData and replaces the set after 24 hours.
 * StartDailyTask loads the available sets and the stored choice if daily tasks are unlocked, and
 * until then Tick does nothing. Tick runs on enabling and on the second event: it renews the set
 * when due, counts the play time down and refreshes the timer text. Progress is reported through
 * the static Update, which adds one to the matching task until it is complete.
 */
#include "home/DailyTaskMenu.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/timing/Timer.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace {

engine::Ref<DailyTaskMenu> instance_;

std::vector<DailyTaskData> LoadSets() {
    const auto text = engine::Resources::LoadText(DailyTaskMenu::kResource);
    if (!text) {
        engine::Log::Warning("[DailyTask] The task sets resource is missing; no daily tasks today.");
        return {};
    }
    try {
        return DailyTaskData::ParseList(*text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[DailyTask] The task sets are unreadable (") + e.what() + "); no daily tasks.");
        return {};
    }
}

}  // namespace

DailyTaskMenu* DailyTaskMenu::Instance() { return instance_.get(); }

void DailyTaskMenu::Update(TaskIds id) {
    // With no menu alive the report is dropped; nothing is queued for later.
    if (DailyTaskMenu* tasks = Instance()) tasks->UpdateTask(id);
}

void DailyTaskMenu::Awake() {
    Menu::Awake();
    if (!instance_) instance_ = engine::Ref<DailyTaskMenu>(this);
}

void DailyTaskMenu::OnDestroy() {
    if (instance_.get() == this) instance_ = {};
}

void DailyTaskMenu::Start() {
    BindScreen();
    StartDailyTask();
}

void DailyTaskMenu::OnEnable() {
    // Brings the set and the timer text up to date at once instead of after a second. It also
    // takes one from playTime, like any other tick.
    Tick();
    EventHandler::OnSecondTick.Add(this, &DailyTaskMenu::Tick);
    DailyTaskUtils::AddOnItemClick(this, &DailyTaskMenu::OnItemClick);
}

void DailyTaskMenu::OnDisable() {
    EventHandler::OnSecondTick.Remove(this);
    DailyTaskUtils::RemoveOnItemClick(this);
}

// The seconds still to play survive leaving the app by any way.
void DailyTaskMenu::OnApplicationPause(bool paused) {
    if (paused) SavePlayTime();
}
void DailyTaskMenu::OnApplicationFocus(bool focused) {
    if (!focused) SavePlayTime();
}
void DailyTaskMenu::OnApplicationQuit() { SavePlayTime(); }

void DailyTaskMenu::SavePlayTime() const {
    // Before loading, playTime does not yet hold the stored seconds, and saving it would overwrite
    // them.
    if (_isDataLoaded) GameData::SetInt(kPlayMinutesKey, playTime);
}

void DailyTaskMenu::StartDailyTask() {
    // While locked, _isDataLoaded stays false, which also keeps Tick and SavePlayTime idle.
    if (!GameData::DailyTaskUnlock()) return;
    _dailyTaskData = LoadSets();
    _isDataLoaded = true;
    const std::string stored = GameData::GetString(kCurrentKey, "");
    if (!stored.empty()) {
        _currentTasks = DailyTaskData::ParseOne(stored);
        // An unreadable set is replaced on the next tick rather than leaving the day without tasks.
        if (!_currentTasks) _isReset = true;
    }
    playTime = GameData::GetInt(kPlayMinutesKey, 0);
}

const DailyTaskItem* DailyTaskMenu::GetTask(std::string_view name) const {
    if (!_currentTasks) return nullptr;
    for (const DailyTaskItem& item : _currentTasks->dailyTaskItems)
        if (item.taskId == name) return &item;
    return nullptr;
}

bool DailyTaskMenu::CheckUnlock(std::string_view name) const {
    const DailyTaskItem* task = GetTask(name);
    // With a count of 3, progress 2 is not enough and 3 is. A task that is not in the current set
    // reads as not unlocked.
    return task && GameData::GetInt(ProgressKey(name), 0) >= task->taskCount;
}

void DailyTaskMenu::IncreasePrefValue(std::string_view name) {
    const std::string key = ProgressKey(name);
    GameData::SetInt(key, GameData::GetInt(key, 0) + 1);
}

void DailyTaskMenu::UpdateTask(TaskIds id) {
    if (!GameData::DailyTaskUnlock()) return;
    const std::string_view name = TaskIdName(id);
    const DailyTaskItem* task = GetTask(name);
    // A complete task (at or above its count) stays as it is.
    if (!task || CheckUnlock(name)) return;
    IncreasePrefValue(name);
    // Set on each counted step, so it tells whether this step completed the task: with a count of
    // 3 the steps give false, false, true.
    if (GameManager* manager = GameManager::FindInstance()) manager->isTaskUnlock = CheckUnlock(name);
}

void DailyTaskMenu::Tick() {
    if (!_isDataLoaded) return;
    // Comes first so that a new set's playTime is in place before the countdown: 5 minutes are
    // loaded as 300 and leave this tick as 299.
    CheckNewTask();
    --playTime;
    CompletePlayTime();
    UpdateTimerText();
}

void DailyTaskMenu::CompletePlayTime() {
    // Zero still counts as running; the task completes on the tick that takes playTime to -1.
    if (playTime >= 0) return;
    const DailyTaskItem* task = GetTask("PlayMinutes");
    if (!task || CheckUnlock(task->taskId)) return;
    // Progress jumps straight to the full count, as the minutes are tracked only in playTime and
    // not step by step.
    GameData::SetInt(ProgressKey(task->taskId), task->taskCount);
}

void DailyTaskMenu::CheckNewTask() {
    // A missing deadline has run out.
    if (!_isReset && !Timer::IsFreeAvailable(kDayTimerKey)) return;
    // The deadline moves on even when ChooseNewSet finds nothing, so a failed choice is not
    // repeated each second. It runs 24 hours from now, not to midnight.
    Timer::SetNextTime(kDayTimerKey, engine::Clock::Now().AddHours(24));
    ChooseNewSet();
    _isReset = false;
}

std::vector<DailyTaskData> DailyTaskMenu::Choices(const std::vector<DailyTaskData>& sets,
                                                  const std::optional<DailyTaskData>& current) {
    std::vector<DailyTaskData> choices;
    // With sets A, B and C and B current, A and C remain, so the same set does not come twice in a
    // row while there is another.
    for (const DailyTaskData& set : sets)
        if (!current || set.dailyTaskId != current->dailyTaskId) choices.push_back(set);
    // A single set is chosen again rather than leaving the player without tasks.
    return choices.empty() ? sets : choices;
}

void DailyTaskMenu::ChooseNewSet() {
    const std::optional<DailyTaskData> chosen = Utils::GetRandomItem(Choices(_dailyTaskData, _currentTasks));
    // Without a choice the current set and its progress stay untouched.
    if (!chosen) return;
    // An ad still playing for yesterday's task counts for nothing today.
    _offer.Cancel();
    GameData::SetString(kCurrentKey, chosen->ToJson());
    _currentTasks = chosen;
    // Reset apart from the loop, so old "WatchAd2" progress and claims go even when the new set
    // does not list that task.
    GameData::SetInt(ProgressKey("WatchAd2"), 0);
    GameData::SetInt(ClaimedKey("WatchAd2"), 0);
    // Progress and claims are stored under the task's own id, not the set's, so a task that also
    // appeared in an earlier set would otherwise start with its old values.
    for (const DailyTaskItem& task : _currentTasks->dailyTaskItems) {
        // "DailyLogin" starts at 1, because the player is in the game when the set is chosen.
        GameData::SetInt(ProgressKey(task.taskId), task.taskId == "DailyLogin" ? 1 : 0);
        GameData::SetInt(ClaimedKey(task.taskId), 0);
        if (task.taskId != "PlayMinutes") continue;
        // Minutes become seconds, multiplied in 64 bits and capped: 10 gives 600, while 35791395
        // would give 2147483700 and becomes INT_MAX.
        playTime = static_cast<int>(std::min<int64_t>(int64_t{task.taskCount} * 60, INT_MAX));
        // Saved at once, so the new countdown does not depend on a later pause or quit to replace
        // the old one.
        GameData::SetInt(kPlayMinutesKey, playTime);
    }
    InitData();
}

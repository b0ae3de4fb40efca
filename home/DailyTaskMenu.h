#pragma once
// The daily tasks: a fresh set of small goals every 24 hours, chosen from the built-in
// resource "DailyTask", counted by every subsystem through UpdateTask, and the screen of the
// bottom bar's task tab that lists them (rows, claims, the day's countdown). It lives on the
// popup layer and only its panel is shown and hidden, so the day check and the play-minutes
// count run while the app runs. The service is in DailyTaskMenu.cpp, the screen in
// DailyTaskMenuScreen.cpp.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/RewardedOffer.h"
#include "core/Menu.h"
#include "core/data/GameMode.h"
#include "home/DailyTaskData.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class GameManager;
class TaskItem;
class TextPro;

class DailyTaskMenu : public Menu {
public:
    static constexpr const char* kResource = "DailyTask";
    static constexpr const char* kDayTimerKey = "TaskDayTimer";
    static constexpr const char* kCurrentKey = "CurrentDailyTask";
    static constexpr const char* kPlayMinutesKey = "PlayMinutes";
    // The row of the set's task i is named "TaskItem{i}", its one button "ItemBtn".
    static constexpr const char* kRowName = "TaskItem";
    static constexpr const char* kRowButton = "ItemBtn";
    // What a knife task pays instead once every apple-priced knife is owned.
    static constexpr int kNoKnifeApples = 30;
    static constexpr float kRowSlide = 500;
    static constexpr float kRowGap = 24;

    // Editor references.
    engine::Ref<engine::RectTransform> content;
    engine::Prefab taskItem;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Text> timerTxt;
    engine::Ref<engine::GameObject> content1;  // the tasks
    engine::Ref<engine::GameObject> content2;  // the locked state
    engine::Ref<TextPro> unlockText;

    // The first one created, while it lives (find-only: none is ever created on demand).
    static DailyTaskMenu* Instance();
    // UpdateTask on the live instance; nothing when there is none.
    static void Update(TaskIds id);

    static std::string ProgressKey(std::string_view taskId) { return "DailyTask" + std::string(taskId); }
    static std::string ClaimedKey(std::string_view taskId) { return ProgressKey(taskId) + "/Claimed"; }
    static std::string RowName(size_t index) { return kRowName + std::to_string(index); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // Counts one step of the task with that id in the current set, while it is below its
    // count; isTaskUnlock tells whether this step completed it.
    void UpdateTask(TaskIds id);
    void StartDailyTask();
    void ResetTimer() { _isReset = true; }
    // One second of the day: a new set when the day ran out, one second less to play.
    void Tick();

    // Screen side. The bar's task tab: isUnlock = the wave reached the tab's unlockAt.
    void ShowMenu(bool isUnlock, int unlockAt);
    void CloseMenu();
    // Builds the rows of the current set again.
    void InitData();
    // A row's tap: value true claims its reward, false goes to the task.
    void OnItemClick(TaskItem* item, bool value);
    GameMode CurrentGameMode() const;
    // The rows shown, in order.
    std::vector<TaskItem*> rows() const;
    bool adPending() const { return _offer.pending(); }

    const DailyTaskItem* GetTask(std::string_view name) const;
    bool CheckTaskId(std::string_view name) const { return GetTask(name) != nullptr; }
    bool CheckUnlock(std::string_view name) const;
    void IncreasePrefValue(std::string_view name);

    // The sets a new day chooses from: every set but the current one, or every set when
    // that would leave none.
    static std::vector<DailyTaskData> Choices(const std::vector<DailyTaskData>& sets,
                                              const std::optional<DailyTaskData>& current);

    const std::optional<DailyTaskData>& currentTasks() const { return _currentTasks; }
    const std::vector<DailyTaskData>& allSets() const { return _dailyTaskData; }
    int playTime = 0;

private:
    void CheckNewTask();
    void ChooseNewSet();
    void SavePlayTime() const;
    // The play task is complete once its time has run out, whether or not its row shows.
    void CompletePlayTime();

    // Screen side (DailyTaskMenuScreen.cpp).
    void BindScreen();
    void UpdateTimerText();
    void FindLockedKnife();
    void AnimateRows(const std::vector<engine::Ref<TaskItem>>& rows);
    void GotoTask(const DailyTaskItem& task);
    // Closes the tab, then plays the task's mode again when it is the one running, else starts it.
    void PlayMode(bool isRunning, const std::function<void(GameManager&)>& start);
    void WatchAd(TaskIds id);
    void Claim(TaskItem& row);
    // The reward of a task just claimed: its apples, or the first knife still locked.
    void PayReward(const DailyTaskItem& task);
    void PayApples(int apples);
    void RateUs();

    std::vector<DailyTaskData> _dailyTaskData;
    std::optional<DailyTaskData> _currentTasks;
    bool _isReset = false;
    bool _isDataLoaded = false;
    std::string _categoryId;
    int _knifeIndex = 0;
    bool _isKnifeAvailable = true;
    std::vector<engine::Ref<TaskItem>> _rows;
    RewardedOffer _offer;
};

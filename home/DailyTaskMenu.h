#pragma once
// The daily tasks: a fresh set of small goals every 24 hours, chosen from the built-in
// resource "DailyTask", counted by every subsystem through UpdateTask. It lives on the
// popup layer, so the day check and the play-minutes count run while the app runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "home/DailyTaskData.h"
#include "platform/engine/Component.h"

class DailyTaskMenu : public engine::Behaviour {
public:
    static constexpr const char* kResource = "DailyTask";
    static constexpr const char* kDayTimerKey = "TaskDayTimer";
    static constexpr const char* kCurrentKey = "CurrentDailyTask";
    static constexpr const char* kPlayMinutesKey = "PlayMinutes";

    // The first one created, while it lives (find-only: none is ever created on demand).
    static DailyTaskMenu* Instance();
    // UpdateTask on the live instance; nothing when there is none.
    static void Update(TaskIds id);

    static std::string ProgressKey(std::string_view taskId) { return "DailyTask" + std::string(taskId); }
    static std::string ClaimedKey(std::string_view taskId) { return ProgressKey(taskId) + "/Claimed"; }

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

    std::vector<DailyTaskData> _dailyTaskData;
    std::optional<DailyTaskData> _currentTasks;
    bool _isReset = false;
    bool _isDataLoaded = false;
};

#pragma once
// The records of the daily task sets (the built-in resource "DailyTask": an array of sets).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TaskIds : int {
    DailyLogin = 0,
    DefeatBoss = 1,
    UnlockKnife = 2,
    DesertStormChallenge = 3,
    DefeatChallengeBoss = 4,
    LevelComplete = 5,
    Share = 6,
    RateUs = 7,
    FruitLevelComplete = 8,
    CompleteChallenge = 9,
    WatchAd = 10,
    FreezyWinterChallenge = 11,
    SummerBeachChallenge = 12,
    DenseForestChallenge = 13,
    WatchAd2 = 14,
    PlayMinutes = 15,
    WaveComplete = 16,
};

// The member name ("LevelComplete"); empty outside the list.
std::string_view TaskIdName(TaskIds id);
std::optional<TaskIds> TaskIdFromName(std::string_view name);

struct DailyTaskItem {
    std::string taskId;
    std::string taskTitle;
    int taskCount = 0;
    std::string rewardTxt;
    std::string rewardType;
    int rewardCount = 0;
};

struct DailyTaskData {
    std::string dailyTaskId;
    std::vector<DailyTaskItem> dailyTaskItems;

    // The sets of a resource text; throws (a std::exception) on bad text or fields.
    static std::vector<DailyTaskData> ParseList(std::string_view text);
    // One stored set; none (logged) when the text is not one.
    static std::optional<DailyTaskData> ParseOne(std::string_view text);
    std::string ToJson() const;
};

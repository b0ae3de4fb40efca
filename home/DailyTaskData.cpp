/*
 * Reads and writes daily task sets as JSON and maps task ids to their names and back. ParseList
 * and ParseOne share ReadSet and ReadItem, which throw on a bad shape. ParseList passes the
 * exception on to its caller, while ParseOne answers with none so that a stored set can be
 * replaced. ToJson writes the keys that ReadSet looks up, so a chosen set can be stored and parsed
 * again.
 */
#include "home/DailyTaskData.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"

namespace {

// The names must equal the taskId texts of the sets, because tasks are looked up by comparing
// them. A new TaskIds member needs a row here and a larger array size; without a row TaskIdName
// gives an empty name.
constexpr std::array<std::pair<TaskIds, std::string_view>, 17> kNames{{
    {TaskIds::DailyLogin, "DailyLogin"},
    {TaskIds::DefeatBoss, "DefeatBoss"},
    {TaskIds::UnlockKnife, "UnlockKnife"},
    {TaskIds::DesertStormChallenge, "DesertStormChallenge"},
    {TaskIds::DefeatChallengeBoss, "DefeatChallengeBoss"},
    {TaskIds::LevelComplete, "LevelComplete"},
    {TaskIds::Share, "Share"},
    {TaskIds::RateUs, "RateUs"},
    {TaskIds::FruitLevelComplete, "FruitLevelComplete"},
    {TaskIds::CompleteChallenge, "CompleteChallenge"},
    {TaskIds::WatchAd, "WatchAd"},
    {TaskIds::FreezyWinterChallenge, "FreezyWinterChallenge"},
    {TaskIds::SummerBeachChallenge, "SummerBeachChallenge"},
    {TaskIds::DenseForestChallenge, "DenseForestChallenge"},
    {TaskIds::WatchAd2, "WatchAd2"},
    {TaskIds::PlayMinutes, "PlayMinutes"},
    {TaskIds::WaveComplete, "WaveComplete"},
}};

using JsonRead::Json;

DailyTaskItem ReadItem(const Json& j) {
    JsonRead::Object(j, "daily task");
    DailyTaskItem item;
    // Kept as text and not checked against kNames, so an id without a row there does not refuse
    // the set.
    JsonRead::Field(j, "taskId", item.taskId);
    JsonRead::Field(j, "taskTitle", item.taskTitle);
    JsonRead::Field(j, "taskCount", item.taskCount);
    JsonRead::Field(j, "rewardTxt", item.rewardTxt);
    JsonRead::Field(j, "rewardType", item.rewardType);
    JsonRead::Field(j, "rewardCount", item.rewardCount);
    // Zero is allowed: a task with a count of 0 is complete from the start, as progress 0 already
    // reaches it.
    if (item.taskCount < 0 || item.rewardCount < 0) throw std::invalid_argument("daily task: negative count");
    return item;
}

DailyTaskData ReadSet(const Json& j) {
    JsonRead::Object(j, "daily task set");
    DailyTaskData set;
    JsonRead::Field(j, "dailyTaskId", set.dailyTaskId);
    // A missing or null list gives a set without tasks; a value of another kind is an error.
    if (const auto it = j.find("dailyTaskItems"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::invalid_argument("dailyTaskItems: expected an array");
        for (const Json& item : *it) set.dailyTaskItems.push_back(ReadItem(item));
    }
    return set;
}

}  // namespace

std::string_view TaskIdName(TaskIds id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    return {};
}

std::optional<TaskIds> TaskIdFromName(std::string_view name) {
    for (const auto& [value, entry] : kNames)
        if (entry == name) return value;
    return std::nullopt;
}

std::vector<DailyTaskData> DailyTaskData::ParseList(std::string_view text) {
    const Json doc = JsonRead::Document(text);
    if (!doc.is_array()) throw std::invalid_argument("daily task sets: expected an array");
    std::vector<DailyTaskData> sets;
    // One bad set throws out of the loop and discards the whole list, including the sets already
    // read.
    for (const Json& j : doc) sets.push_back(ReadSet(j));
    return sets;
}

std::optional<DailyTaskData> DailyTaskData::ParseOne(std::string_view text) {
    try {
        return ReadSet(JsonRead::Document(text));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[DailyTask] The stored task set is unreadable (") + e.what() +
                             "); a new one is chosen.");
        return std::nullopt;
    }
}

std::string DailyTaskData::ToJson() const {
    Json items = Json::array();
    for (const DailyTaskItem& i : dailyTaskItems) {
        // These keys must stay the same as in ReadItem. Renaming one also affects sets already
        // stored on the device, which keep the old key.
        items.push_back({{"taskId", i.taskId},
                         {"taskTitle", i.taskTitle},
                         {"taskCount", i.taskCount},
                         {"rewardTxt", i.rewardTxt},
                         {"rewardType", i.rewardType},
                         {"rewardCount", i.rewardCount}});
    }
    return Json{{"dailyTaskId", dailyTaskId}, {"dailyTaskItems", items}}.dump();
}

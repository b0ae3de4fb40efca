#pragma once
// What the wave mode asks of daily tasks. Their owners fill these slots when they start;
// an empty slot falls back to the behaviour noted beside it.
#include <functional>

struct WaveHooks {
    // DailyTaskMenu::UpdateTask(LevelComplete). Empty: nothing.
    static inline std::function<void()> levelCompleteTask;
    // DailyTaskMenu::StartDailyTask (the test wave command's unlock). Empty: nothing.
    static inline std::function<void()> startDailyTask;

    static void Reset() {
        levelCompleteTask = {};
        startDailyTask = {};
    }
};

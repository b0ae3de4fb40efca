#pragma once
// What the wave mode asks of daily tasks and the knife shop. Their
// owners fill these slots when they start; an empty slot falls back to the behaviour noted
// beside it.
#include <functional>
#include <memory>
#include <string>

class Menu;

struct WaveHooks {
    // DailyTaskMenu::UpdateTask(LevelComplete). Empty: nothing.
    static inline std::function<void()> levelCompleteTask;
    // DailyTaskMenu::StartDailyTask (the test wave command's unlock). Empty: nothing.
    static inline std::function<void()> startDailyTask;
    // The number of knife collections the shop lists; empty when no shop lives.
    static inline std::function<int()> knifeCollectionCount;
    // Configures the knife-unlock dialog (categoryId, equip action, close action).
    static inline std::function<void(Menu*, const std::string&, std::function<void()>, std::function<void()>)>
        configureKnifeUnlock;

    static void Reset() {
        levelCompleteTask = {};
        startDailyTask = {};
        knifeCollectionCount = {};
        configureKnifeUnlock = {};
    }
};

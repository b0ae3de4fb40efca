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
        UseSet(set);
        h->Step(0.5);  // the Home tab's selection
    }
    void UseSet(const DailyTaskData& set) {
        GameData::SetString(DailyTaskMenu::kCurrentKey, set.ToJson());
        Timer::SetNextTime(DailyTaskMenu::kDayTimerKey, engine::Clock::Now().AddHours(24));
        for (const DailyTaskItem& task : set.dailyTaskItems) {
            GameData::SetInt(DailyTaskMenu::ProgressKey(task.taskId), task.taskId == "DailyLogin" ? 1 : 0);
            GameData::SetInt(DailyTaskMenu::ClaimedKey(task.taskId), 0);
        }
        Tasks()->StartDailyTask();
    }
    // Opens the tab from the bar and lets the rows slide in.
    void OpenTab() {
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

#pragma once
// The home scene in the real game, headless: boots into scene 1, can show the home screen
// again with chosen stored values, and registers stand-in screens for the menus other
// features will bring, so the screens' choices can be seen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/Menu.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "home/MainMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "tests/support/Harness.h"

class HomeFixture : public ::testing::Test {
protected:
    class StandIn : public Menu {};

    HomeFixture() {
        engine::Log::StartCapture();
    }
    ~HomeFixture() override {
        h.reset();
        engine::Log::StopCapture();
    }

    void Start(harness::Config config = {}) {
        h = std::make_unique<harness::Harness>(config);
        const double frame = config.render ? 0.1 : 1.0 / 60.0;
        ASSERT_TRUE(h->StepUntil([this] { return h->activeScene() == 1; }, 8, frame));
        h->StepFrames(2);
    }

    // Loads the home scene again after prepare has set the state it starts from; the
    // stand-in screens are registered before its first popup can open.
    void Reload(const std::function<void(GameManager&)>& prepare = {}) {
        if (prepare) prepare(*GameManager::Instance());
        engine::SceneManager::LoadScene(1);
        h->StepFrames(1);
        RegisterStandIns();
    }

    void RegisterStandIns() {
        for (MenuType t : {MenuType::Welcome, MenuType::DailyRewardTimeBased, MenuType::Spin, MenuType::Setting})
            StandInOn(Scene(), t);
        for (MenuType t : {MenuType::DailyReward, MenuType::RateUs, MenuType::Stats, MenuType::IAP, MenuType::MoreGames})
            StandInOn(Popups(), t);
    }

    template <typename Controller>
    void StandInOn(Controller* controller, MenuType type) {
        if (!controller || controller->MenuExist(type)) return;
        engine::GameObject* go = engine::GameObject::CreateUI("StandIn" + MenuTypeName(type), controller->transform());
        auto* menu = go->AddComponent<StandIn>();
        menu->_type = type;
        controller->RegisterMenu(menu);
        menu->ActiveObject(false);
    }

    static MenuController* Scene() { return MenuController::Instance(); }
    static MenuControllerDdl* Popups() { return MenuControllerDdl::Instance(); }
    static MainMenu* Home() { return MainMenu::Instance(); }

    static int Events(const std::string& name) {
        return static_cast<int>(engine::services::Analytics::Instance().EventsNamed(name).size());
    }
    // The "Actions" labels of the home_screen_button events so far.
    static std::vector<std::string> HomeActions() {
        std::vector<std::string> out;
        for (const auto& e : engine::services::Analytics::Instance().EventsNamed("home_screen_button"))
            if (const auto* p = e.Find("Actions")) out.push_back(std::get<std::string>(p->GetValue()));
        return out;
    }
    static std::string ToastText() {
        Toast* toast = Toast::Instance();
        return toast && toast->messageTransform && toast->isShowing ? toast->messageTransform->text() : "";
    }

    std::unique_ptr<harness::Harness> h;
};

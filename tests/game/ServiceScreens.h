#pragma once
// A headless game with scripted service stand-ins (written as <data>/services.json before the
// game starts), run to the home screen; helpers to open popups and take screenshots that stay
// in the test's temporary folder for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/localization/LocalizationManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/Harness.h"

class ServiceScreens : public ::testing::Test {
protected:
    ~ServiceScreens() override {
        game.reset();
        engine::Log::StopCapture();
        engine::DataFolder::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Starts the game with the script and steps until the home scene is up.
    void Start(const nlohmann::json& script = nlohmann::json::object(), bool render = false, bool offline = false) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("torvane-svc-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::DataFolder::SetPath(dir_);
        ASSERT_TRUE(engine::Files::WriteAllTextAtomic(dir_ / "services.json", script.dump()));
        harness::Config config;
        config.render = render;
        config.offline = offline;
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
        game = std::make_unique<harness::Harness>(config);
        ASSERT_TRUE(game->StepUntil([this] { return game->activeScene() == 1; }, 12));
        game->Step(0.5);
        if (LocalizationManager* words = LocalizationManager::FindInstance()) words->JoinWorkers();
        game->StepFrames(2);
    }

    static MenuControllerDdl* Popups() { return MenuControllerDdl::Instance(); }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // Writes <temp>/<name>.png and checks it was written.
    void Shoot(const std::string& name) {
        const auto path = std::filesystem::path(::testing::TempDir()) / (name + ".png");
        EXPECT_TRUE(game->Screenshot(path.string())) << path;
    }

    std::unique_ptr<harness::Harness> game;

private:
    std::filesystem::path dir_;
};

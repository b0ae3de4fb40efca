#pragma once
// The wave mode in the real game, headless: boots, then opens scene 2 directly with the
// mode set, in a private data folder. Helpers swap in a board made to measure, wait for
// knives and throw them, and read the board's angle the way a player sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/board/Circle.h"
#include "gameplay/wave/GamePlayManager.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "tests/support/Harness.h"

class WaveFixture : public ::testing::Test {
protected:
    WaveFixture() {
        static int counter = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("torvane_wave_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetPath(dataDir_);
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
    }
    ~WaveFixture() override {
        h_.reset();
        engine::DataFolder::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        engine::Log::StopCapture();
    }

public:
    // Boots the game into its start-up scene.
    void Boot(harness::Config config = {}) { h_ = std::make_unique<harness::Harness>(config); }
    // Boots, lets prepare set the global state, then opens the wave scene.
    void Open(const std::function<void(GameManager&)>& prepare = {}, harness::Config config = {}) {
        Boot(config);
        GameManager& gm = *GameManager::Instance();
        gm.gameMode = GameMode::Normal;
        if (prepare) prepare(gm);
        engine::SceneManager::LoadScene(2);
        h_->StepFrames(3);
        ASSERT_NE(GamePlayManager::Instance(), nullptr);
    }

    harness::Harness& h() { return *h_; }
    // The first boss defeat asks for a rating 3 s after its screen shows; a player closes
    // that prompt before going on.
    void DismissRatingPrompt() {
        MenuControllerDdl* popups = MenuControllerDdl::Instance();
        if (popups && popups->Type() == MenuType::RateUs) h_->PressBack();
    }
    GamePlayManager& wave() { return *GamePlayManager::Instance(); }
    GameManager& gm() { return *GameManager::Instance(); }
    Circle* board() { return wave().currentCircle.get(); }

    // Swaps the live board for the blank board set up by configure, placed as a stage board,
    // and starts the knife supply afresh.
    Circle* Replace(const std::function<void(Circle&)>& configure) {
        if (Circle* old = board()) engine::DestroyImmediate(old->gameObject());
        wave().SwitchKnife();  // takes the waiting knife away and restarts the supply
        engine::GameObject* go = engine::Instantiate(engine::Prefab::Get("DefaultCircle"));
        Circle* circle = go->GetComponent<Circle>();
        circle->RandomLevels = {{0, {}, {}}};
        configure(*circle);
        go->transform()->SetParent(wave().circleSpawnPoint.get(), false);
        go->transform()->set_localScale({GamePlayManager::kBoardScale, GamePlayManager::kBoardScale, 1});
        wave().currentCircle = engine::Ref<Circle>(circle);
        circle->SetUp();
        wave().set_TotalSpawnKnife(0);
        return circle;
    }

    // A waiting knife that has finished moving in.
    Knife* ReadyKnife() {
        Knife* k = wave()._currentKnife.get();
        if (!k || k->isFire || k->transform()->localPosition().y < -0.01f) return nullptr;
        return k;
    }
    bool WaitForKnife(double limit = 3) {
        return h_->StepUntil([this] { return ReadyKnife() != nullptr; }, limit);
    }
    // Waits for the waiting knife, taps the screen, and waits until it has stuck or clashed.
    bool ThrowAndLand(double limit = 3) {
        if (!WaitForKnife(limit)) return false;
        Knife* k = ReadyKnife();
        engine::Ref<Knife> thrown(k);
        h_->TapScreen({270, 480});
        return h_->StepUntil([&] { return !thrown || thrown->isHitted; }, limit);
    }

    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::Captured())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // Angle in degrees (0 right, anticlockwise) of a board child as seen from the board's centre.
    // An angle difference brought into -180..180 degrees.
    static float Wrap180(float degrees) {
        float d = std::fmod(degrees + 180.0f, 360.0f);
        if (d < 0) d += 360.0f;
        return d - 180.0f;
    }
    static float WorldAngleOf(const engine::Transform* child, const engine::Transform* boardT) {
        const engine::Vector3 c = boardT->position(), p = child->position();
        return std::atan2(p.y - c.y, p.x - c.x) * engine::kRad2Deg;
    }

private:
    std::unique_ptr<harness::Harness> h_;
    std::filesystem::path dataDir_;
};

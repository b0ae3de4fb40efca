#include "app/lib/GameHost.h"

#include "content/Content.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/render/InputEvent.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/tween/TweenSystem.h"

GameHost::GameHost(Options options) : options_(std::move(options)) {
    if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
    if (options_.seed) engine::Random::InitState(*options_.seed);
    engine::MainThread().Clear();
    engine_ = std::make_unique<engine::Engine>();
    InstallSettings();
}

GameHost::~GameHost() {
    engine_->Quit();
    engine_.reset();
    engine::MainThread().Clear();
}

void GameHost::InstallSettings() {
    if (options_.memorySettings) {
        engine::PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
        return;
    }
    engine::PlayerPrefs::Use(engine::SqliteSettings::OpenInDataFolder());
}

void GameHost::InstallSystems(engine::RenderBackend* backend) {
    backend_ = backend;
    engine::InstallTweens(*engine_);
}

void GameHost::HandleInput(const engine::InputEvent& event) {
    if (event.type == engine::InputEvent::Back || event.type == engine::InputEvent::Quit) {
        if (event.type == engine::InputEvent::Quit) engine::Device::RequestQuit();
    }
}

void GameHost::Boot(engine::RenderBackend* backend) {
    InstallSystems(backend);
    content::RegisterContent();
    engine::SceneManager::LoadScene(0);
    // The first frame performs the load.
    engine_->Step(0);
}

void GameHost::Frame(double seconds) { engine_->Step(seconds); }

bool GameHost::QuitRequested() const { return engine::Device::QuitRequested(); }

bool GameHost::SaveScreenshot(const std::string& path) {
    if (!backend_) {
        engine::Log::Error("[App] No renderer to take a screenshot with.");
        return false;
    }
    engine_->Step(0);
    bool ok = backend_->SavePng(path);
    if (ok) engine::Log::Infof("[App] Screenshot written to {}", path);
    return ok;
}

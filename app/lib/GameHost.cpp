#include "app/lib/GameHost.h"

#include "ads/AdsManager.h"
#include "core/Contract.h"
#include "core/GameConstants.h"
#include "content/Content.h"
#include "core/localization/LocalizationManager.h"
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
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/AppState.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesSystem.h"
#include "platform/sdl/SdlAudioOutput.h"

GameHost::GameHost(Options options) : options_(std::move(options)) {
    if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
    if (options_.seed) engine::Random::InitState(*options_.seed);
    engine::MainThread().Clear();
    engine_ = std::make_unique<engine::Engine>();
    InstallSettings();
    ConfigureServices();
}

void GameHost::ConfigureServices() {
    auto& services = engine::services::Services::Get();
    services.Reset();
    engine::services::ServiceOptions so;
    if (!options_.servicesFile.empty()) so.servicesFile = options_.servicesFile;
    if (!options_.remoteConfigFile.empty()) so.remoteConfigFile = options_.remoteConfigFile;
    so.offline = options_.offline;
    so.intent = options_.intent;
    so.headless = options_.headless;
    services.Configure(so);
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
    engine::InputSystem::Ensure(*engine_);
    engine::InstallPhysics(*engine_);
    engine::InstallTweens(*engine_);
    engine_->AddSystem(std::make_shared<engine::services::ServicesSystem>());
    // The sound device opens after the first present (Frame): finding it, or finding there is
    // none, takes longer than drawing the first screen.
    engine::InstallAudio(*engine_, nullptr);
    // Headless runs draw only the frames that are saved: drawing costs far more than the rest.
    engine::InstallRendering(*engine_, options_.headless ? nullptr : backend);
}

void GameHost::HandleInput(const engine::InputEvent& event) {
    if (event.type == engine::InputEvent::Quit) {
        engine::Device::RequestQuit();
        return;
    }
    // Leaving and returning to the screen is also the ads SDK's app-state notice.
    if (event.type == engine::InputEvent::Background || event.type == engine::InputEvent::Foreground) {
        minimized_ = event.type == engine::InputEvent::Background;
        engine::Audio().SetPaused(minimized_);
        engine::services::AppStateNotifier::Instance().Raise(minimized_ ? engine::services::AppState::Background
                                                                         : engine::services::AppState::Foreground);
    }
    engine::InputSystem::Push(event);
}

void GameHost::Boot(engine::RenderBackend* backend) {
    InstallSystems(backend);
    content::RegisterContent();
    engine::services::AdOverlay::Create();
    engine::SceneManager::LoadScene(GameScene::Startup);
    // The first frame performs the load.
    engine_->Step(0);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->testMode = options_.testMode;
}

void GameHost::OpenSoundDevice() {
    soundDeviceOpened_ = true;
    if (auto* audio = engine_->GetSystem<engine::AudioSystem>())
        audio->SetOutput(std::make_unique<engine::SdlAudioOutput>());
}

void GameHost::Frame(double seconds) {
    if (!options_.headless && !soundDeviceOpened_) OpenSoundDevice();
    // Headless runs wait for worker threads (the translation table) before each frame, so
    // their results reach the main thread on the same frame in every run.
    if (options_.headless) {
        if (auto* words = LocalizationManager::FindInstance()) words->JoinWorkers();
    }
    engine_->Step(minimized_ ? 0 : seconds);
}

bool GameHost::QuitRequested() const { return engine::Device::QuitRequested(); }

bool GameHost::SaveScreenshot(const std::string& path) {
    TV_FAIL_IF(!backend_, "[App] No renderer to take a screenshot with.", false);
    auto* renderer = engine_->GetSystem<engine::RenderSystem>();
    TV_FAIL_IF(!renderer, "[App] No render system to take a screenshot with.", false);
    // Draws the current state without stepping the game, so a screenshot changes nothing.
    renderer->SetBackend(backend_);
    renderer->Render();
    bool ok = backend_->SavePng(path);
    if (options_.headless) renderer->SetBackend(nullptr);
    if (ok) engine::Log::Infof("[App] Screenshot written to {}", path);
    return ok;
}

#include "tests/support/Harness.h"

#include <unistd.h>

#include "app/lib/Backends.h"
#include "core/GameData.h"
#include "tests/support/ErrorLines.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/services/Services.h"

namespace harness {

namespace {
std::filesystem::path FreshDataFolder() {
    static int counter = 0;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("torvane-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    return dir;
}
}  // namespace

Harness::Harness(Config config) : config_(std::move(config)) {
    ownsLogCapture_ = test_support::BeginErrorLineCheck();
    if (!engine::DataFolder::IsChosen()) {
        privateData_ = FreshDataFolder();
        engine::DataFolder::SetPath(privateData_);
    }
    engine::Clock::SetFixed(config_.now);
    engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(0));
    Options o;
    o.headless = true;
    o.memorySettings = true;
    o.seed = config_.seed;
    o.offline = config_.offline;
    o.testMode = config_.testMode;
    o.intent = config_.intent;
    o.width = config_.width;
    o.height = config_.height;
    host_ = std::make_unique<GameHost>(o);
    if (!config_.newPlayer) GameData::set_WelcomeScreen(true);
    if (!config_.consentAnswer.empty())
        engine::services::Services::Get().Script().Merge({{"consent", {{"form", {{"result", config_.consentAnswer}}}}}});
    if (config_.render) backend_ = MakeHeadlessBackend(config_.width, config_.height);
    if (config_.boot) host_->Boot(backend_.get());
}

Harness::~Harness() {
    host_.reset();
    test_support::FailOnUnexpectedErrorLines();
    if (ownsLogCapture_) engine::Log::StopCapture();
    engine::Clock::UseSystem();
    if (privateData_.empty()) return;
    engine::DataFolder::SetPath({});
    std::error_code ignored;
    std::filesystem::remove_all(privateData_, ignored);
}

void Harness::Step(double seconds, double frame) {
    double left = seconds;
    while (left > 1e-9) {
        double dt = std::min(frame, left);
        engine::Clock::Advance(engine::TimeSpan::FromSeconds(dt));
        host_->Frame(dt);
        left -= dt;
    }
}

void Harness::StepFrames(int frames, double frame) {
    for (int i = 0; i < frames; ++i) Step(frame, frame);
}

bool Harness::StepUntil(const std::function<bool()>& done, double limit, double frame) {
    for (double t = 0; t < limit; t += frame) {
        if (done()) return true;
        Step(frame, frame);
    }
    return done();
}

engine::GameObject* Harness::Find(const std::string& path) const { return engine::GameObject::Find(path); }
bool Harness::Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    if (!go) {
        engine::Log::Warningf("[Harness] Nothing to tap at '{}'.", path);
        return false;
    }
    auto* rt = go->rectTransform();
    if (!rt) return false;
    TapScreen(engine::ScreenCenterOf(rt));
    return true;
}

void Harness::TapScreen(engine::Vector2 screenPoint) {
    engine::InputSystem::PushTap(screenPoint);
    StepFrames(2);
}

void Harness::PressBack() {
    engine::InputSystem::PushBack();
    StepFrames(2);
}

void Harness::Type(const std::string& utf8) {
    engine::InputSystem::PushText(utf8);
    StepFrames(2);
}

int Harness::activeScene() const { return engine::SceneManager::GetActiveSceneIndex(); }

int Harness::GetInt(const std::string& key, int fallback) const { return engine::PlayerPrefs::GetInt(key, fallback); }
float Harness::GetFloat(const std::string& key, float fallback) const { return engine::PlayerPrefs::GetFloat(key, fallback); }
std::string Harness::GetString(const std::string& key, const std::string& fallback) const {
    return engine::PlayerPrefs::GetString(key, fallback);
}
bool Harness::HasKey(const std::string& key) const { return engine::PlayerPrefs::HasKey(key); }

bool Harness::Screenshot(const std::string& path) { return host_->SaveScreenshot(path); }

}  // namespace harness

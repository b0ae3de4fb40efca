#pragma once
// Starts the real game headless, with in-memory settings, a fixed clock and seed, and
// steps virtual time. Wall-clock time moves with the virtual time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/lib/GameHost.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "tests/support/ErrorLines.h"

namespace engine {
class RenderBackend;
}

namespace harness {

// Unless the test chose a data folder first, each harness runs in a fresh private one, so
// nothing a run writes (remote-config cache, level table, analytics) reaches the player's
// real folder or the next test.
struct Config {
    uint32_t seed = 1234;
    engine::DateTime now = engine::DateTime::FromYmd(2026, 12, 26, 12, 0, 0, engine::DateTimeKind::Utc);
    bool boot = true;          // load scene 0 and let the start-up run
    bool render = false;       // draw frames into a software surface (screenshots)
    bool offline = false;
    bool testMode = false;
    // A returning player by default: the welcome gift was claimed before, so the home screen
    // opens without it. True: a first launch, which meets the welcome dialog.
    bool newPlayer = false;
    // How the consent form answers when it shows: "obtained", "declined", "dismissed", or
    // empty to leave it on screen for the test to tap.
    std::string consentAnswer = "obtained";
    std::string intent;
    int width = 540;
    int height = 960;
};

class Harness {
public:
    explicit Harness(Config config = {});
    ~Harness();

    // Steps `seconds` of time in frames of `frame` seconds.
    void Step(double seconds, double frame = 1.0 / 60.0);
    void StepFrames(int frames, double frame = 1.0 / 60.0);
    // Steps until `done` holds or `limit` seconds pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, double limit, double frame = 1.0 / 60.0);

    engine::GameObject* Find(const std::string& path) const;
    // Taps the centre of the active UI object at `path`, then steps two frames.
    // False when there is no such object or it has no rect.
    bool Tap(const std::string& path);
    // Taps a screen point (pixels, y up), then steps two frames.
    void TapScreen(engine::Vector2 screenPoint);
    // The device's back key, then two frames.
    void PressBack();
    // Typed text for the focused input field ("\b" erases, "\n" submits), then two frames.
    void Type(const std::string& utf8);
    int activeScene() const;

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;

    bool Screenshot(const std::string& path);
    GameHost& host() { return *host_; }
    engine::Engine& engine() { return host_->engine(); }
    const Config& config() const { return config_; }

private:
    Config config_;
    std::filesystem::path privateData_;  // ours to remove; empty when the test chose the folder
    bool ownsLogCapture_ = false;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace harness

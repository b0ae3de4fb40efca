#pragma once
// Builds the running game around an engine: settings, services, systems and content,
// then steps frames. The program and the test harness both drive the game through it.
#include <memory>
#include <string>

#include "app/lib/Options.h"
#include "platform/engine/Engine.h"

namespace engine {
class RenderBackend;
struct InputEvent;
}

class GameHost {
public:
    explicit GameHost(Options options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Registers content and loads scene 0; `backend` may be null (nothing drawn).
    void Boot(engine::RenderBackend* backend);
    // While the window is minimized a frame delivers input and queued results but moves no
    // game time, and the audio holds.
    void Frame(double seconds);
    bool Minimized() const { return minimized_; }
    // Window or scripted input, delivered on the next frame.
    void HandleInput(const engine::InputEvent& event);
    bool QuitRequested() const;
    // Draws the current frame into the backend and writes it as a PNG.
    bool SaveScreenshot(const std::string& path);

    engine::Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }

private:
    void InstallSettings();
    void ConfigureServices();
    void InstallSystems(engine::RenderBackend* backend);
    void OpenSoundDevice();

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderBackend* backend_ = nullptr;
    bool minimized_ = false;
    bool soundDeviceOpened_ = false;
};

#pragma once
// A small fixture for unit tests of game code: a fresh engine, in-memory settings, a fixed
// clock and seed, a private data folder, default service stand-ins and captured log lines.
// Header-only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"
#include "tests/support/ErrorLines.h"

class GameFixture : public ::testing::Test {
protected:
    static engine::DateTime FixedNow() {
        return engine::DateTime::FromYmd(2026, 3, 14, 9, 30, 0, engine::DateTimeKind::Utc);
    }

    GameFixture() {
        dataDir_ = std::filesystem::temp_directory_path() / ("torvane_game_fixture_" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetPath(dataDir_);
        engine::services::Services::Get().Reset();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemorySettings>());
        engine::Clock::SetFixed(FixedNow());
        engine::Clock::SetLocalOffset(engine::TimeSpan::Zero());
        engine::Random::InitState(1234);
        engine::Log::StartCapture();
        engine::Log::ClearCaptured();
        test_support::BeginErrorLineCheck();
    }

    ~GameFixture() override {
        test_support::FailOnUnexpectedErrorLines();
        engine::services::Services::Get().Reset();
        engine::DataFolder::SetPath({});
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        engine::Log::StopCapture();
        engine::Clock::UseSystem();
        engine::Clock::UseSystemLocalOffset();
    }

    // Steps `seconds` of time in frames of `frame` seconds.
    void Step(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += frame) eng.Step(frame);
    }
    void StepFrames(int frames, double frame = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) eng.Step(frame);
    }

    engine::Engine eng;

private:
    std::filesystem::path dataDir_;
};

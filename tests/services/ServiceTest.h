#pragma once
// Fixture for the stand-in tests: a fresh data folder, fresh stand-ins and a fixed clock.
// Frames are simulated the way the frame loop runs them: the dispatcher's clock moves,
// queued work runs, then the stand-ins tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace engine::services::testing {

class ServiceTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    void Frame(double dt = kFrame);
    void RunFor(double seconds, double dt = kFrame);
    // Runs frames until done() holds; the seconds it took, or nullopt after limit seconds.
    std::optional<double> SecondsUntil(const std::function<bool()>& done, double limit = 30.0, double dt = kFrame);
    // Frames until done() holds, or -1 after limit frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 3600);

    ServiceScript& Script() { return Services::Get().Script(); }
    const std::filesystem::path& Sandbox() const { return sandbox_; }
    std::filesystem::path Data() const { return sandbox_ / "data"; }
    std::string ReadData(const std::string& name) const;

private:
    std::filesystem::path sandbox_;
};

}  // namespace engine::services::testing

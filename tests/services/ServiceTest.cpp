/*
 * Gives each test a data folder of its own and a fixed clock, and moves time on by hand, so
 * waiting costs no real seconds. The waiting helpers all go through Frame, which keeps the order
 * of steps the same however a test waits. Tear-down undoes the process-wide settings, since the
 * next test runs in the same process.
 */
#include "tests/services/ServiceTest.h"

#include <unistd.h>

#include <atomic>

namespace engine::services::testing {
namespace fs = std::filesystem;

void ServiceTest::SetUp() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel runs apart, the counter the tests within one run.
    sandbox_ = fs::temp_directory_path() /
               ("torvane-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(sandbox_);
    fs::create_directories(Data());
    DataFolder::SetPath(Data());
    MainThread().Clear();
    Services::Get().Reset();
    Clock::SetFixed(DateTime::FromYmd(2025, 3, 14, 10, 0, 0, DateTimeKind::Utc));
    Log::SetQuiet(true);
    Log::StartCapture();
}

void ServiceTest::TearDown() {
    Services::Get().Reset();
    MainThread().Clear();
    Log::StopCapture();
    Log::ClearCaptured();
    Log::SetQuiet(false);
    Clock::UseSystem();
    DataFolder::SetPath({});
    std::error_code ec;
    fs::remove_all(sandbox_, ec);
}

void ServiceTest::Frame(double dt) {
    MainThread().Advance(dt);
    MainThread().Drain();
    Services::Get().Tick(dt);
}

void ServiceTest::RunFor(double seconds, double dt) {
    // The slack absorbs rounding: ten steps of 0.1 add up to just under 1, which would otherwise
    // run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
}

std::optional<double> ServiceTest::SecondsUntil(const std::function<bool()>& done, double limit, double dt) {
    // Counted in frames: a running sum of dt drifts below whole seconds (50 x 0.1 < 5).
    int frames = 0;
    while (!done()) {
        if (frames * dt >= limit) return std::nullopt;
        Frame(dt);
        ++frames;
    }
    return frames * dt;
}

int ServiceTest::FramesUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (!done()) {
        if (frames >= limit) return -1;
        Frame();
        ++frames;
    }
    return frames;
}

std::string ServiceTest::ReadData(const std::string& name) const {
    std::string text;
    Files::ReadAllText(Data() / name, text);
    return text;
}

}  // namespace engine::services::testing

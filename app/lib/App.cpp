/*
 * Runs the program from its command line to its exit code. RunTorvane fills an Options from the
 * flags, makes sure the default data folder is usable, then hands over to the headless or the
 * windowed loop. Both loops build a GameHost, boot it with a backend and step frames until the
 * game asks to quit or the time is up, and then save the screenshot if one was asked for. A failed
 * screenshot or a missing display gives 1, a bad size or data folder gives 2.
 */
#include "app/lib/App.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <thread>

#include "app/lib/Backends.h"
#include "app/lib/GameHost.h"
#include "app/lib/Options.h"
#include "platform/engine/Device.h"
#include "platform/engine/Files.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/Log.h"

namespace {

// Headless time advances by this fixed step however long a frame really takes, so a run does not
// depend on the machine's speed.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// A day of game time: longer runs are a mistyped flag, not a test or a bot.
constexpr double kMaxSeconds = 24 * 3600;

// Refuses what strtod would take but no run can mean: nan, inf, negatives, huge values.
std::string CheckSeconds(std::string& text) {
    // strtod stops at the first character it cannot use, so "10s" leaves end on the "s" and is
    // refused. Empty text needs its own test, because there end already equals the end of the
    // string.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0 || value > kMaxSeconds) {
        return "--seconds wants a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
    }
    // For CLI11 an empty string means the value passed.
    return {};
}

// False means the program should end now with exitCode. That includes --help, which CLI11 also
// reports by throwing and for which exit prints the text and gives 0.
bool ParseFlags(int argc, char** argv, Options& o, int& exitCode) {
    CLI::App app{"Torvane: throw knives into a turning board."};
    app.add_option("--data-dir", o.dataDir, "Folder for the player's data (default: $XDG_DATA_HOME/torvane)");
    app.add_flag("--headless", o.headless, "Run without a window, in virtual time");
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(CLI::Validator(CheckSeconds, "SECONDS"));
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
    app.add_flag("--offline", o.offline, "Behave as if the device had no internet connection");
    app.add_option("--services", o.servicesFile, "JSON script for the service stand-ins");
    app.add_option("--remote-config", o.remoteConfigFile, "JSON file served as the remote configuration");
    app.add_option("--intent", o.intent, "Launch intent, as if opened from a notification");
    app.add_flag("--test-mode", o.testMode, "Switch on the ad layer's test mode");
    app.add_option("--seed", o.seed, "Seed of the random source");
    std::string size;
    app.add_option("--size", size, "Window or screenshot size, WxH (default 540x960)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        // Both numbers must be read: "540" alone converts one and is refused. The bounds keep each
        // side between 64 and 8192 pixels.
        if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "torvane: --size wants WxH, for example 540x960\n");
            exitCode = 2;
            return false;
        }
        o.width = w;
        o.height = h;
    }
    return true;
}

// A negative limit never ends the run, while 0 is reached at once, so the loop steps no frame
// beyond what Boot did.
bool TimeUp(const Options& o, double elapsed) { return o.seconds >= 0 && elapsed >= o.seconds; }

int RunHeadless(const Options& o) {
    GameHost host(o);
    auto backend = MakeHeadlessBackend(o.width, o.height);
    host.Boot(backend.get());
    double elapsed = 0;
    while (!host.QuitRequested() && !TimeUp(o, elapsed)) {
        host.Frame(kHeadlessFrame);
        elapsed += kHeadlessFrame;
        // There is no window to close here, so a run without --seconds that never quits by itself
        // still ends after a day of game time.
        if (o.seconds < 0 && elapsed > 24 * 3600) break;
    }
    if (!o.screenshot.empty() && !host.SaveScreenshot(o.screenshot)) return 1;
    return 0;
}

// The window comes first: without a display no game is built, and being declared before the host
// it also outlives it.
int RunWindowed(const Options& o) {
    std::string why;
    auto window = MakeWindow(o.width, o.height, why);
    if (!window) {
        std::fprintf(stderr, "torvane: no display found (%s); run with --headless, or under xvfb-run.\n", why.c_str());
        return 1;
    }
    GameHost host(o);
    host.Boot(window->backend());
    using clock = std::chrono::steady_clock;
    // Read after Boot, so loading time does not land in the first frame's step.
    auto last = clock::now();
    double elapsed = 0;
    while (!host.QuitRequested() && !TimeUp(o, elapsed)) {
        // Input is pumped before the frame so that this frame already sees it.
        if (!window->Pump(host)) break;
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        host.Frame(dt);
        window->Present();
        elapsed += dt;
        int fps = engine::Device::TargetFrameRate();
        // A frame rate of zero or less falls back to 60. At 60 the budget is about 16.7 ms, so a
        // frame that took 5 ms sleeps for about 11.7, and that sleep is part of the next dt.
        double budget = 1.0 / (fps > 0 ? fps : 60);
        auto spent = std::chrono::duration<double>(clock::now() - now).count();
        if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
    if (!o.screenshot.empty() && !host.SaveScreenshot(o.screenshot)) return 1;
    return 0;
}

}  // namespace

int RunTorvane(int argc, char** argv) {
    Options o;
    int exitCode = 0;
    if (!ParseFlags(argc, argv, o, exitCode)) return exitCode;
    // Only the default folder is checked here, before GameHost opens the settings in it; a folder
    // from --data-dir is set by GameHost itself.
    if (o.dataDir.empty()) {
        if (const std::string problem = engine::DataFolder::Problem(); !problem.empty()) {
            std::fprintf(stderr, "torvane: the data folder cannot be used: %s; choose one with --data-dir.\n",
                         problem.c_str());
            return 2;
        }
    }
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}

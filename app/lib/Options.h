#pragma once
// The program's flags; the test harness fills the same structure in code.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string dataDir;            // empty: the default data folder
    bool headless = false;
    double seconds = -1;            // stop after this much game time; < 0 runs until quit
    std::string screenshot;         // PNG written when the run ends
    bool offline = false;
    std::string servicesFile;
    std::string remoteConfigFile;
    std::string intent;
    bool testMode = false;
    std::optional<uint32_t> seed;
    int width = 540;
    int height = 960;
    // Harness only: keep settings in memory instead of the data folder.
    bool memorySettings = false;
};

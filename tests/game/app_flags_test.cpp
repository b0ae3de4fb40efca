// Flags that would make a run never end, or keep the player's data where others can reach it,
// stop the program before it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/lib/App.h"
#include "tests/engine/temp_dir.h"

namespace {

// Calls the program's entry as a main function would be called, with the program name first. The
// argument strings are held by value, and the pointers are taken only after the insert, which
// could have moved them.
int Torvane(std::vector<std::string> args) {
    args.insert(args.begin(), "torvane");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunTorvane(static_cast<int>(argv.size()), argv.data());
}

TEST(AppFlags, SecondsThatNoRunCanMeanAreRefused) {
    enginetest::TempDir dir;
    // Covers values that are not finite, negative or too large, a number with a unit behind it,
    // and an empty text.
    for (const char* seconds : {"nan", "inf", "-inf", "1e308", "-3", "90000", "2s", ""}) {
        SCOPED_TRACE(seconds);
        testing::internal::CaptureStderr();
        EXPECT_NE(Torvane({"--headless", "--data-dir", dir.path().string(), "--seconds", seconds}), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--seconds"), std::string::npos);
    }
}

TEST(AppFlags, AFallbackDataFolderOfSomeoneElseStopsTheStart) {
    enginetest::TempDir dir;
    // The environment belongs to the whole process, so the values are kept to be put back for
    // later tests.
    const std::string saved[] = {std::getenv("HOME") ? std::getenv("HOME") : "",
                                 std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""};
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("TMPDIR", dir.path().c_str(), 1);
    // Occupies the very name the fallback folder would get, with a link that leads to the root
    // folder.
    std::filesystem::create_directory_symlink("/", dir / ("torvane-" + std::to_string(::geteuid())));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Torvane({"--headless", "--seconds", "1"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--data-dir"), std::string::npos);
    if (!saved[0].empty()) setenv("HOME", saved[0].c_str(), 1);
    if (!saved[1].empty()) setenv("TMPDIR", saved[1].c_str(), 1);
    else unsetenv("TMPDIR");
}

}  // namespace

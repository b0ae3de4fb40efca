/*
 * Checks how an asset name turns into file contents, using a small asset tree built afresh for
 * each test. The assets path is state behind static calls, so the fixture sets it before a test
 * and clears it afterwards, while the temp folder still exists. The tests then cover lookup per
 * folder, refusal of names that would leave it, and the order in which the path's sources are
 * consulted.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/engine/temp_dir.h"

using namespace engine;
using enginetest::TempDir;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"Resources", "data", "remote"}) fs::create_directories(dir / folder);
        Files::WriteAllTextAtomic(dir / "Resources" / "LocalizationFile.json", "{\"words\":[]}");
        Files::WriteAllTextAtomic(dir / "data" / "Knives.json", "[1,2]");
        Files::WriteAllTextAtomic(dir / "remote" / "console.json", "{}");
        // Sits one level above the searched folders, so "../secret" would reach a real file if the
        // name were simply joined.
        Files::WriteAllTextAtomic(dir / "secret.json", "outside");
        Resources::SetAssetsPath(dir.path());
    }
    void TearDown() override { Resources::SetAssetsPath({}); }
    TempDir dir;
};

TEST_F(ResourcesTest, LoadsEachKindFromItsFolder) {
    EXPECT_EQ(Resources::LoadText("LocalizationFile"), "{\"words\":[]}");
    EXPECT_EQ(Resources::LoadData("Knives"), "[1,2]");
    EXPECT_EQ(Resources::LoadRemote("console.json"), "{}");
    EXPECT_EQ(Resources::RemotePath("console.json"), dir / "remote" / "console.json");
    Log::SetQuiet(true);
    // Knives exists under data, so a miss here shows that the text lookup does not search the
    // other folders.
    EXPECT_EQ(Resources::LoadText("Knives"), std::nullopt);
    Log::SetQuiet(false);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheFolder) {
    const char* refused[] = {"../x", "..", "../secret", "a/b", "/etc/passwd", "..\\secret", "", ".", "x..y"};
    for (const char* name : refused) {
        Log::StartCapture();
        // Cleared for each name, so an earlier refusal cannot satisfy the check below.
        Log::ClearCaptured();
        Log::SetQuiet(true);
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Resources::LoadData(name), std::nullopt) << name;
        EXPECT_EQ(Resources::RemotePath(name), std::nullopt) << name;
        Log::SetQuiet(false);
        Log::StopCapture();
        // A missing file also gives nullopt; the log line is what proves a refusal.
        EXPECT_TRUE(Log::Contains("[Resources] refused")) << name;
    }
    // The explicit length keeps the NUL: 16 letters, the NUL and the dot make 18.
    EXPECT_EQ(Resources::LoadText(std::string("LocalizationFile\0.x", 18)), std::nullopt);
}

TEST_F(ResourcesTest, TheAssetsFolderComesFromTheCallThenTheEnvironment) {
    // Drops the path from SetUp, which would otherwise win over the environment.
    Resources::SetAssetsPath({});
    setenv("TORVANE_ASSETS", "/from/env", 1);
    EXPECT_EQ(Resources::AssetsPath(), fs::path("/from/env"));
    unsetenv("TORVANE_ASSETS");
    EXPECT_EQ(Resources::AssetsPath(), fs::path(TORVANE_SOURCE_DIR) / "assets");
    Resources::SetAssetsPath("/chosen");
    setenv("TORVANE_ASSETS", "/from/env", 1);
    EXPECT_EQ(Resources::AssetsPath(), fs::path("/chosen"));
    unsetenv("TORVANE_ASSETS");
}

}  // namespace

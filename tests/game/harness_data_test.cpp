// A harness run keeps its files to itself: nothing lands in the default data folder (the
// player's own), and a folder the test chose is used as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Files.h"
#include "platform/services/firebase/CrashLog.h"
#include "tests/support/Harness.h"

namespace {
namespace fs = std::filesystem;

// Runs the harness in an inner scope and looks at the disk during and after it, with XDG_DATA_HOME
// pointing at a temporary folder so that the default data folder can be inspected without touching
// the real one. The environment variable and the chosen data folder belong to the whole process,
// so the fixture sets both up and puts the variable back at the end.
class HarnessData : public ::testing::Test {
protected:
    HarnessData() {
        root_ = fs::temp_directory_path() / ("torvane-xdg-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        const char* old = std::getenv("XDG_DATA_HOME");
        hadXdg_ = old != nullptr;
        if (old) oldXdg_ = old;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        // An empty path drops a folder chosen earlier, so the harness starts with none chosen.
        engine::DataFolder::SetPath({});
    }
    ~HarnessData() override {
        // An unset variable differs from an empty one, hence the separate flag.
        if (hadXdg_) setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        engine::DataFolder::SetPath({});
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        fs::remove_all(root_, ignored);
    }
    static bool HoldsFiles(const fs::path& dir) {
        std::error_code ec;
        if (!fs::exists(dir, ec)) return false;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file()) return true;
        return false;
    }
    fs::path root_;
    bool hadXdg_ = false;
    std::string oldXdg_;
};

TEST_F(HarnessData, ARunWritesNothingIntoTheDefaultFolder) {
    fs::path used;
    {
        harness::Harness game;
        game.Step(3.0);
        engine::services::CrashLog::Instance().Log("a line the run writes");
        // Read while the harness lives, because its private folder is gone once the scope ends.
        used = engine::DataFolder::Path();
        EXPECT_NE(used, root_ / "torvane");
        EXPECT_TRUE(HoldsFiles(used)) << "the run did write its files, elsewhere";
    }
    EXPECT_FALSE(HoldsFiles(root_ / "torvane"));
    EXPECT_FALSE(fs::exists(used)) << "the private folder goes with the harness";
    EXPECT_FALSE(engine::DataFolder::IsChosen());
}

TEST_F(HarnessData, AFolderTheTestChoseIsKept) {
    const fs::path chosen = root_ / "chosen";
    fs::create_directories(chosen);
    engine::DataFolder::SetPath(chosen);
    {
        harness::Harness game;
        game.Step(3.0);
        engine::services::CrashLog::Instance().Log("a line the run writes");
        EXPECT_EQ(engine::DataFolder::Path(), chosen);
    }
    EXPECT_TRUE(HoldsFiles(chosen));
    EXPECT_EQ(engine::DataFolder::Path(), chosen);
}

}  // namespace

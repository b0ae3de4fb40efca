// The run screen's menu and the pause dialog, with pictures of the pause dialog and of a
// power-up in use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "gameplay/ui/PauseMenu.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "tests/game/WaveFixture.h"

namespace {

// Adds to WaveFixture a shortcut to the popup controller, a screenshot helper that checks its own
// output, and the start-up config that the picture tests pass to Open.
class RunHudTest : public WaveFixture {
protected:
    MenuControllerDdl& popups() { return *MenuControllerDdl::Instance(); }
    // The process id in the name keeps test runs side by side from overwriting each other's
    // picture. Loading the file back proves that a readable PNG was written. Both checks are
    // EXPECTs, so a failed picture marks the test but lets it go on, and the file stays in the
    // temp folder.
    std::string Shot(const std::string& name) {
        const auto png = std::filesystem::temp_directory_path() / ("torvane_" + name + "_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(h().Screenshot(png.string()));
        EXPECT_TRUE(engine::LoadPng(png.string()));
        return png.string();
    }
    static harness::Config Rendered() {
        harness::Config config;
        config.render = true;
        return config;
    }
    // Ends in a slash so a button name can follow directly. Callers wrap it in std::string first,
    // since two C strings cannot be joined with +.
    static constexpr const char* kPause = "MenuControllerDdl/PauseMenu/Panel/";
};

TEST_F(RunHudTest, PauseOpensOverARunningGameAndItsSwitchesShowTheirOffMarks) {
    Open({}, Rendered());
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    ASSERT_TRUE(WaitForKnife());
    // Read before the tap, so the comparison after half a second of stepping shows movement that
    // happened with the dialog open.
    const float angle = board()->transform()->rotationZ();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/PauseBtn"));
    h().Step(0.5);
    ASSERT_EQ(popups().Type(), MenuType::Pause);
    EXPECT_NE(board()->transform()->rotationZ(), angle);  // the board keeps turning
    auto* pause = popups().GetMenu(MenuType::Pause)->GetComponent<PauseMenu>();
    // The image is the off mark, so it is hidden while the sound is on.
    EXPECT_FALSE(pause->soundImage->activeSelf());

    ASSERT_TRUE(h().Tap(std::string(kPause) + "SoundBtn"));
    EXPECT_FALSE(GameData::Sound());
    EXPECT_TRUE(pause->soundImage->activeSelf());
    EXPECT_FALSE(pause->musicImage->activeSelf());
    Shot("pause");
    // The second tap takes the mark's switch back to on, which shows that the button toggles
    // rather than only turning off.
    ASSERT_TRUE(h().Tap(std::string(kPause) + "SoundBtn"));
    EXPECT_TRUE(GameData::Sound());
    ASSERT_TRUE(h().Tap(std::string(kPause) + "CloseBtn"));
    h().Step(0.4);
    EXPECT_EQ(popups().Type(), MenuType::None);
}

TEST_F(RunHudTest, WithTheRunLostOnlyTheCollectionButtonStillActs) {
    Open();
    MenuController& menus = *MenuController::Instance();
    gm().isGameOver = true;
    // The taps themselves still succeed on a lost run. What must not happen is their effect: no
    // popup opens and the run menu stays current.
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/PauseBtn"));
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/HomeBtn"));
    EXPECT_EQ(popups().Type(), MenuType::None);
    EXPECT_EQ(menus.Type(), MenuType::Gameplay);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/CollectBtn"));
    EXPECT_EQ(menus.Type(), MenuType::Collection);
}

TEST_F(RunHudTest, TheRunsHomeButtonAsksFirstAndYesLeavesForTheHomeScene) {
    Open();
    MenuController& menus = *MenuController::Instance();
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/HomeBtn"));
    h().Step(0.5);
    ASSERT_EQ(menus.Type(), MenuType::Home);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/HomeMenu/Panel/NoBtn"));
    h().Step(0.5);
    // No returns to the run menu inside scene 2; only Yes, further down, leads to scene 1.
    EXPECT_EQ(menus.Type(), MenuType::Gameplay);
    EXPECT_EQ(h().activeScene(), 2);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/GamePlayMenu/HomeBtn"));
    h().Step(0.5);
    ASSERT_TRUE(h().Tap("GamePlayCanvas/HomeMenu/Panel/YesBtn"));
    EXPECT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 3));
}

TEST_F(RunHudTest, PauseHomeLeavesForTheHomeScene) {
    Open();
    popups().OpenMenu(MenuType::Pause);
    h().Step(0.4);
    ASSERT_TRUE(h().Tap(std::string(kPause) + "HomeBtn"));
    EXPECT_TRUE(h().StepUntil([this] { return h().activeScene() == 1; }, 3));
}

TEST_F(RunHudTest, APictureOfAGhostKnifeReadyOverABoardWithKnives) {
    Open({}, Rendered());
    GameData::set_Wave(5);
    // Raised after the wave is set, so a handler that reads the wave sees 5.
    EventHandler::InvokeUpdatePowerUpBtn();
    Replace([](Circle& b) {
        b.totalKnife = 8;
        b.RandomLevels = {{0, {}, {30, 150, 260}}};
    });
    ASSERT_TRUE(WaitForKnife());
    ASSERT_TRUE(h().Tap("GamePlayCanvas/PowerUps/Ghost"));
    h().Step(0.3);
    // Checked before the picture is taken, so a saved picture without a ghost knife comes with a
    // failed test.
    EXPECT_TRUE(ReadyKnife()->isGhostKnife);
    Shot("power_up");
}

}  // namespace

// In-app updates seen by the player: the launch check opens the right dialog, the flexible
// flow closes only the first dialog and opens the second once downloaded, a second tap starts
// no second flow, and a failing or silent store leaves the player a way on.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/services/update/AppUpdateManager.h"
#include "services/update/InAppUpdateManager.h"
#include "tests/game/ServiceScreens.h"

namespace {

using nlohmann::json;

// Adds log counting to the service screens. Some outcomes, such as a request sent once or twice,
// leave no difference on screen and can be told apart only by their log lines.
class UpdateFlowTest : public ServiceScreens {
protected:
    // Counts captured lines, not occurrences: a line holding the fragment twice adds one.
    // Comparing with 1 therefore catches a step that ran twice as well as one that never ran.
    static int Count(const std::string& fragment) {
        int n = 0;
        for (const auto& line : engine::Log::Captured()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(UpdateFlowTest, TheLaunchCheckOpensTheDialogOfWhatTheStoreReports) {
    struct Case {
        const char* name;
        // What the scripted store answers. An info entry decides how the check itself ends;
        // without one the reported availability is simply delivered.
        json script;
        MenuType dialog;
        const char* line;
    };
    const Case cases[] = {
        {"no update", json::object(), MenuType::None, "[Update] No update required."},
        {"available", {{"update", {{"availability", "flexible"}}}}, MenuType::InAppUpdate,
         "[Update] Update available. Showing first dialog."},
        {"check fails", {{"update", {{"availability", "flexible"}, {"info", {{"outcome", "fail"}, {"code", 7}}}}}},
         MenuType::None, "[Update] Failed to check update: ErrorNetwork"},
        {"check never answers", {{"update", {{"availability", "flexible"}, {"info", {{"outcome", "never"}}}}}},
         MenuType::None, "[Update] Failed to check update: NoAnswer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous game is torn down before the next one starts, so no dialog or pending check
        // carries over from one case to the next.
        game.reset();
        Start(c.script);
        // Long enough for the silent store, whose case ends only when the wait for an answer is
        // given up. The other cases run for the same time.
        game->Step(16);
        // A failed or unanswered check must leave the player on the menu with no dialog, even
        // though the script has an update available.
        EXPECT_EQ(Popups()->Type(), c.dialog);
        EXPECT_EQ(Count(c.line), 1);
    }
}

TEST_F(UpdateFlowTest, AFlexibleUpdateClosesTheFirstDialogAndOpensTheSecondWhenDownloaded) {
    // The download is scripted to take 4 s. After the taps the test looks at 2 s, while it runs,
    // and at 2 + 4 = 6 s, when it is done.
    Start({{"update", {{"availability", "flexible"}, {"install", {{"seconds", 4}}}}}});
    game->Step(1);
    ASSERT_EQ(Popups()->Type(), MenuType::InAppUpdate);
    EXPECT_TRUE(Shown("MenuControllerDdl/InAppUpdateMenu/Panel/CloseBtn"));
    ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
    // A second tap while the download runs starts nothing new.
    ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
    game->Step(2);
    EXPECT_EQ(Popups()->Type(), MenuType::InAppUpdate) << "the dialog stays while the download runs";
    game->Step(4);
    // Two taps on the button, one request to the store.
    EXPECT_EQ(Count("[PlayUpdate] flexible update requested"), 1);
    EXPECT_EQ(Popups()->Type(), MenuType::UpdateDownloaded);
    EXPECT_EQ(Popups()->Stack().size(), 1u) << "the first dialog was closed";
    EXPECT_EQ(Count("[Update] Downloaded! Showing second dialog."), 1);
    // Closed without restarting: the home screen's check opens the second dialog again.
    Popups()->CloseMenu(true);
    // Called directly in place of the home screen. The finished download must still be known after
    // its dialog was closed, or the player could not get back to it.
    InAppUpdateManager::Instance()->CheckIfUpdateDownloaded();
    game->Step(1);
    EXPECT_EQ(Popups()->Type(), MenuType::UpdateDownloaded);
    ASSERT_TRUE(game->Tap("MenuControllerDdl/UpdateDownloadedMenu/Panel/UpgradeBtn"));
    // The repeated tap must not ask the store to complete the update a second time; both counts
    // below stay at 1.
    ASSERT_TRUE(game->Tap("MenuControllerDdl/UpdateDownloadedMenu/Panel/UpgradeBtn"));
    game->Step(1);
    EXPECT_EQ(Count("[PlayUpdate] complete requested"), 1);
    EXPECT_EQ(Count("[Update] App will now restart."), 1);
}

TEST_F(UpdateFlowTest, TheFlowClosesOnlyTheFirstDialog) {
    Start({{"update", {{"availability", "flexible"}, {"install", {{"seconds", 3}}}}}});
    game->Step(1);
    ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
    Popups()->OpenMenu(MenuType::RateUs);
    game->Step(1);
    Popups()->CloseMenu(true);  // the player closes the rating prompt; the download goes on
    // Opened again so that the rating prompt, not the first dialog, is on top when the 3 s
    // download ends. A flow that closed whatever is on top would remove the wrong menu here.
    Popups()->OpenMenu(MenuType::RateUs);
    game->Step(6);
    const auto stack = Popups()->Stack();
    ASSERT_FALSE(stack.empty());
    // The back of the stack is the topmost menu.
    EXPECT_EQ(stack.back()->type(), MenuType::UpdateDownloaded);
    EXPECT_NE(Popups()->GetMenu(MenuType::RateUs), nullptr);
    bool rateUsOpen = false;
    // The stack holds the open menus, so finding the prompt there shows that it is still open,
    // beyond the menu merely existing.
    for (Menu* m : stack) rateUsOpen |= m->type() == MenuType::RateUs;
    EXPECT_TRUE(rateUsOpen) << "a popup over the first dialog is not closed by the flow";
}

TEST_F(UpdateFlowTest, AnImmediateUpdateThatCannotStartShowsTheCloseButton) {
    // Both ways a start can go wrong: the store refuses with an error, or it never replies and the
    // wait has to run out.
    for (const json& start : {json{{"outcome", "fail"}, {"code", 4}}, json{{"outcome", "never"}}}) {
        SCOPED_TRACE(start.dump());
        game.reset();
        Start({{"update", {{"availability", "immediate"}, {"start", start}}}});
        // Set after the launch, when the dialog is already open. It is closed and opened again so
        // that it is built with the immediate setting, which hides the close button.
        GameManager::Instance()->rcScriptable->isImmediateInAppUpdate = true;
        Popups()->CloseMenu(true);
        Popups()->OpenMenu(MenuType::InAppUpdate);
        game->Step(1);
        EXPECT_FALSE(Shown("MenuControllerDdl/InAppUpdateMenu/Panel/CloseBtn"));
        ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
        // Covers the wait for a store that stays silent. The close button must then appear, since
        // the dialog would otherwise hold the player with no way on.
        game->Step(17);
        EXPECT_EQ(Count("[Update] Immediate update started."), 0);
        EXPECT_TRUE(Shown("MenuControllerDdl/InAppUpdateMenu/Panel/CloseBtn"));
        ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/CloseBtn"));
        game->Step(1);
        EXPECT_EQ(Popups()->Type(), MenuType::None);
    }
}

TEST_F(UpdateFlowTest, AFlexibleStartThatNeverAnswersFreesTheButtonAgain) {
    // The start answers are used in turn: the first attempt gets silence, the second succeeds.
    Start({{"update", {{"availability", "flexible"}, {"start", json::array({{{"outcome", "never"}}, {{"outcome", "succeed"}}})}}}});
    game->Step(1);
    ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
    game->Step(17);
    EXPECT_EQ(Count("[Update] The flexible update did not start in time."), 1);
    // While this flag is set, further taps start nothing. It must drop after the timeout or the
    // retry below would be ignored.
    EXPECT_FALSE(InAppUpdateManager::Instance()->flowRunning());
    ASSERT_TRUE(game->Tap("MenuControllerDdl/InAppUpdateMenu/Panel/UpgradeBtn"));
    game->Step(6);
    EXPECT_EQ(Popups()->Type(), MenuType::UpdateDownloaded);
}

TEST_F(UpdateFlowTest, TheUpdateDialogAsThePlayerSeesIt) {
    Start({{"update", {{"availability", "flexible"}}}}, true);
    game->Step(1.5);
    // Stops the test if another screen is up, so the picture saved under this name is of the
    // update dialog.
    ASSERT_EQ(Popups()->Type(), MenuType::InAppUpdate);
    Shoot("update_dialog");
}

}  // namespace

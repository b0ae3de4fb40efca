// The Rank screen in the running game: sign-in to podium, list and own row; the locked,
// offline, failed-login and empty-board states; requests that fail, never answer or answer
// after the screen closed; and a board of a thousand players scrolled end to end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/localization/Language.h"
#include "core/localization/TextPro.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/Toast.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/Text.h"
#include "services/leaderboard/ItemLeaderBoard.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "services/leaderboard/LeaderBoardMenu.h"
#include "services/leaderboard/LeaderBoardScrollViewController.h"
#include "tests/game/ServiceScreens.h"

namespace {

using nlohmann::json;
using Entry = engine::services::LeaderboardEntry;

// Parent of the podium and of the pinned own row; while the login text is up the whole branch is
// hidden.
constexpr const char* kMid = "MenuControllerDdl/LeaderBoardMenu/Content1/MidUi";

// Tests run StartWith, then Open, then WaitForBoard: the first scripts the services and starts the
// game, the second fills menu and controller, the third lets login and load finish. List() and
// Pinned() go through controller, so they need Open first, while Podium() looks its texts up by
// path.
class LeaderBoardScreenTest : public ServiceScreens {
protected:
    // The script comes by value so the user name can be added to it; an empty {} is a null json,
    // which turns into an object at the first operator[]. Wave and dot are set once the game has
    // started and before Open, and the dot is switched on so a test can see whether opening the
    // tab clears it.
    void StartWith(json script, int wave, bool render = false, bool offline = false) {
        script["playGames"]["userName"] = "Ava#4821";
        Start(script, render, offline);
        GameData::set_Wave(wave);
        GameData::set_RankDot(true);
    }
    // Opens the Rank tab as the navigation bar does.
    void Open(bool unlocked = true, int unlockAt = 3) {
        // OpenMenu only brings the screen up; ShowMenu then decides between the board and the
        // locked text, so both calls are needed.
        Popups()->OpenMenu(MenuType::LeaderBoard);
        menu = dynamic_cast<LeaderBoardMenu*>(Popups()->GetMenu(MenuType::LeaderBoard));
        ASSERT_NE(menu, nullptr);
        menu->ShowMenu(unlocked, unlockAt);
        controller = menu->controller.get();
    }
    // Login, the 3-s wait and the load.
    void WaitForBoard() { game->Step(5); }

    // A missing object gives "?", which keeps it apart from a vacant place, whose text is "".
    static std::string Podium(int place, const char* field) {
        auto* go = engine::GameObject::Find(std::string(kMid) + "/Podium/Place" + std::to_string(place) + "/" + field);
        return go ? go->GetComponent<engine::Text>()->text() : "?";
    }
    // Also false while no panel exists, so a test that waits for the overlay to go must first have
    // seen it shown.
    static bool Overlay() { return LoadingPanel::Instance() && LoadingPanel::Instance()->IsLoadingShown(); }
    static std::string ToastText() {
        Toast* toast = Toast::Instance();
        return toast && toast->messageTransform ? toast->messageTransform->text() : std::string();
    }
    engine::RecyclingListView* List() const { return controller->list.get(); }
    ItemLeaderBoard* Pinned() const { return controller->currentPlayer.get(); }

    // Both point into the running game. After game.reset() they are stale until Open sets them
    // again.
    LeaderBoardMenu* menu = nullptr;
    LeaderBoardScrollViewController* controller = nullptr;
};

TEST_F(LeaderBoardScreenTest, SigningInShowsThePodiumTheListAndTheOwnRow) {
    StartWith({}, 12);
    Open();
    // StartWith had switched the dot on; opening the unlocked tab clears it.
    EXPECT_FALSE(GameData::RankDot());
    WaitForBoard();
    ASSERT_TRUE(LeaderBoardManager::Instance()->IsLogin());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Podium(1, "Name"), "BladeRunner");
    EXPECT_EQ(Podium(1, "Score"), "148");
    EXPECT_EQ(Podium(3, "Name"), "KnifeQueen");
    // 30 seeded players and the player (wave 12, sent at the first sign-in).
    EXPECT_EQ(menu->LeaderBoard.size(), 31u);
    // Three of the 31 entries stand on the podium, which leaves 28 for the list.
    EXPECT_EQ(List()->count(), 28);
    ASSERT_TRUE(Shown(std::string(kMid) + "/CurrentPlayer"));
    // The tag after '#' is cut for display: "Ava#4821" becomes "Ava".
    EXPECT_EQ(Pinned()->playerName->text(), "Ava");
    EXPECT_EQ(Pinned()->score->text(), "12");
    EXPECT_EQ(Pinned()->image->sprite()->name, "avatar/" + std::to_string(GameData::LeaderBoardProfile()));
    // Finds the player's row by id, since the position depends on the seeded scores. -1 means the
    // player is not in the list part of the board.
    const int ownIndex = [&] {
        for (size_t i = 0; i < controller->data().size(); ++i)
            if (controller->data()[i].playerId == LeaderBoardMenu::PlayerId()) return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(ownIndex, 0);
    // Index 0 of the list is fourth place, so a row's place is its index plus 4.
    EXPECT_EQ(Pinned()->number->text(), std::to_string(ownIndex + 4));
    // Rows exist only around the visible part, so the list is scrolled to the player and given a
    // few frames before the row is fetched.
    List()->MoveToIndex(ownIndex);
    game->StepFrames(3);
    auto* ownRow = List()->GetShownItem(ownIndex)->GetComponent<ItemLeaderBoard>();
    EXPECT_EQ(ownRow->bgImage->sprite()->name, "leaderboard/row_own");
    // The next row belongs to someone else and must have the ordinary background, which shows that
    // the own look is not given to every row.
    auto* otherRow = List()->GetShownItem(ownIndex + 1)->GetComponent<ItemLeaderBoard>();
    EXPECT_EQ(otherRow->bgImage->sprite()->name, "leaderboard/row");
}

TEST_F(LeaderBoardScreenTest, LockedOfflineAndRefusedLoginEachShowTheirText) {
    StartWith({}, 1);
    Open(false, 5);
    EXPECT_FALSE(Shown("MenuControllerDdl/LeaderBoardMenu/Content1"));
    EXPECT_TRUE(Shown("MenuControllerDdl/LeaderBoardMenu/Content2"));
    // The 5 passed to Open as the unlock wave has to come back inside the text.
    EXPECT_EQ(menu->unlockText->label()->text(), Language::GetText(WordIDs::UnlockAtWaveID, {"5"}));
    EXPECT_TRUE(GameData::RankDot()) << "a locked tab keeps its dot";

    // The old game goes before the next one starts, so each of the three states begins with its
    // own script and save values.
    game.reset();
    StartWith({}, 4, false, true);
    Open();
    game->Step(1);
    EXPECT_EQ(menu->loginText->wordID, WordIDs::NoInternetID);
    EXPECT_TRUE(Shown("MenuControllerDdl/LeaderBoardMenu/Content1/LoginText"));
    EXPECT_FALSE(Shown(kMid));
    // The button follows the reason: offline it offers a refresh, after a refused login it offers
    // to connect.
    EXPECT_EQ(menu->loginBtnTxt->wordID, WordIDs::RefreshID);

    game.reset();
    // Only the games sign-in is scripted to fail, with the network up, so this takes the refused
    // road and not the offline one.
    StartWith({{"playGames", {{"authenticate", {{"outcome", "fail"}, {"code", 2}}}}}}, 4);
    Open();
    game->Step(2);
    EXPECT_EQ(menu->loginText->wordID, WordIDs::ConnectWithGoogleID);
    EXPECT_EQ(menu->loginBtnTxt->wordID, WordIDs::ConnectID);
    EXPECT_TRUE(Shown("MenuControllerDdl/LeaderBoardMenu/Content1/LoginText"));
    EXPECT_EQ(ToastText(), Language::GetText(WordIDs::GooglePlayNotAuthenticateID));
}

TEST_F(LeaderBoardScreenTest, APlayerMissingFromTheBoardSeesTheRightTextAndRefreshSubmitsTheWave) {
    const json notFound = {{"outcome", "fail"}, {"code", 1}};
    // An array scripts successive calls: the first getScores reports no entry and the second
    // succeeds. At wave 1 no refresh is offered, so only the first answer is used here.
    StartWith({{"leaderboard", {{"getScores", json::array({notFound, {{"outcome", "succeed"}}})}}}}, 1);
    Open();
    WaitForBoard();
    EXPECT_EQ(menu->infoText->wordID, WordIDs::NolevelCompletedID);
    EXPECT_FALSE(Shown("MenuControllerDdl/LeaderBoardMenu/RefreshBtn"));
    EXPECT_FALSE(Overlay());

    game.reset();
    StartWith({{"leaderboard", {{"getScores", json::array({notFound, {{"outcome", "succeed"}}})}}}}, 6, true);
    // The name went out before, so this sign-in adds no score: the player is not on the board.
    GameData::SetString(LeaderBoardManager::kPlayerNameKey, "Ava#4821");
    GameData::SetBool(LeaderBoardManager::kNameSentKey, true);
    Open();
    WaitForBoard();
    EXPECT_EQ(menu->infoText->wordID, WordIDs::EntryNotFoundID);
    ASSERT_TRUE(Shown("MenuControllerDdl/LeaderBoardMenu/RefreshBtn"));
    EXPECT_FALSE(Shown(std::string(kMid) + "/CurrentPlayer"));
    Shoot("rank_entry_not_found");
    ASSERT_TRUE(game->Tap("MenuControllerDdl/LeaderBoardMenu/RefreshBtn"));
    // Checked without a step in between: the text has to change in the tap itself, before any
    // answer can come.
    EXPECT_EQ(menu->infoText->wordID, WordIDs::RefreshingID);
    game->Step(3);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(Shown(std::string(kMid) + "/CurrentPlayer"));
    // The 6 is the wave set at the start. It was not on the board before, so the refresh must have
    // submitted it, and the board grows from 30 seeded players to 31 entries.
    EXPECT_EQ(Pinned()->score->text(), "6");
    EXPECT_EQ(menu->LeaderBoard.size(), 31u);
}

TEST_F(LeaderBoardScreenTest, ABoardThatNeverAnswersEndsWithTheTimeOutToast) {
    StartWith({{"leaderboard", {{"getScores", {{"outcome", "never"}}}, {"getPlayerScore", {{"outcome", "never"}}}}}}, 5);
    Open();
    // The overlay has to be seen first. Otherwise the wait for its end below would succeed at
    // once, before the load had even begun.
    ASSERT_TRUE(game->StepUntil([] { return Overlay(); }, 8));
    // Neither query answers, so only the screen's own time limit can take the overlay away, and it
    // has to do so within 9 s.
    EXPECT_TRUE(game->StepUntil([] { return !Overlay(); }, 9));
    EXPECT_TRUE(game->StepUntil([] { return ToastText() == Language::GetText(WordIDs::RetryID); }, 2));
    ASSERT_TRUE(game->Tap("MenuControllerDdl/LeaderBoardMenu/CloseBtn"));
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

TEST_F(LeaderBoardScreenTest, AnswersThatArriveAfterTheScreenClosedDoNothing) {
    // The first board answer comes 4 s late; the second entry serves the reopened screen at the
    // end of the test.
    StartWith({{"leaderboard", {{"getScores", json::array({{{"outcome", "late"}, {"delay", 4}}, {{"outcome", "succeed"}}})}}}},
              5);
    Open();
    // Signed in and loading; the board's answer is on its way.
    ASSERT_TRUE(game->StepUntil([] { return Overlay(); }, 8));
    // The tab is left while the overlay shows (the bar switches to another tab).
    Popups()->CloseMenu(true);
    game->StepFrames(2);
    EXPECT_FALSE(Overlay()) << "closing the screen ends its wait";
    // Something else shows the overlay; the late answer must not close it.
    LoadingPanel::Instance()->StartLoading(false);
    // Five seconds outlast the 4-s delay, so the late answer has arrived by now while the overlay
    // belongs to someone else.
    game->Step(5);
    EXPECT_TRUE(Overlay());
    // The late entries must not be stored or drawn either: the list stays empty and the podium
    // names blank.
    EXPECT_TRUE(menu->LeaderBoard.empty());
    EXPECT_EQ(controller->topNameText[0]->text(), "");
    LoadingPanel::Instance()->StopLoading(false);

    Open();
    // The player is already signed in, so this opening skips the login and 2 s are enough where
    // WaitForBoard takes 5.
    game->Step(2);
    EXPECT_EQ(Podium(1, "Name"), "BladeRunner");
}

TEST_F(LeaderBoardScreenTest, ThePodiumTakesThreePlacesAndTheListTheRest) {
    StartWith({}, 5);
    Open();
    WaitForBoard();
    // Entry i is named "P<i>#77" and scores 500 - i, so third place, i = 2, reads "P2" with 498.
    auto entries = [](int n) {
        std::vector<Entry> out;
        for (int i = 0; i < n; ++i) out.push_back({"id" + std::to_string(i), "P" + std::to_string(i) + "#77", i, 500.0 - i, "", ""});
        return out;
    };
    struct Case {
        int entries;
        const char* third;
        int rows;
    };
    // The order matters, as each load replaces the one before. Two entries must blank the third
    // place left by the real board, and none after 99 must empty both podium and list. 99 entries
    // give 99 - 3 = 96 rows.
    const Case cases[] = {{2, "", 0}, {3, "P2", 0}, {99, "P2", 96}, {0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        controller->LoadData(entries(c.entries), "none", false);
        game->StepFrames(2);
        EXPECT_EQ(Podium(1, "Name"), c.entries > 0 ? "P0" : "");
        EXPECT_EQ(Podium(3, "Name"), c.third);
        EXPECT_EQ(Podium(3, "Score"), c.entries >= 3 ? "498" : "");
        EXPECT_EQ(List()->count(), c.rows);
        if (c.rows) {
            List()->MoveToIndex(c.rows - 1);
            game->StepFrames(3);
            // The last row has index 95 and shows place 95 + 4 = 99.
            EXPECT_EQ(List()->GetShownItem(c.rows - 1)->GetComponent<ItemLeaderBoard>()->number->text(), "99");
        }
    }
}

TEST_F(LeaderBoardScreenTest, AvatarsFollowTheFirstDigitFromZeroToSevenAndNamesArePlainText) {
    // The first digit from 0 to 7 wins and 8 and 9 are passed over: "ab9c5x" skips 9 and gives 5,
    // "98x2" gives 2. A 0 counts as a digit, so "a0b3" stops there. With no usable digit, as in
    // "xyz", "8899" or "", the result is 0.
    const std::pair<const char*, int> ids[] = {{"ab9c5x", 5}, {"xyz", 0}, {"8899", 0}, {"7", 7}, {"", 0}, {"a0b3", 0}, {"98x2", 2}};
    for (const auto& [id, avatar] : ids) EXPECT_EQ(LeaderBoardScrollViewController::FindFirstDigitBetween0And7(id), avatar) << id;
    EXPECT_EQ(ItemLeaderBoard::DisplayName("Ava#4821"), "Ava");
    EXPECT_EQ(ItemLeaderBoard::DisplayName("NoTag"), "NoTag");
    // With '#' in front nothing is left, and the empty name is kept as it is.
    EXPECT_EQ(ItemLeaderBoard::DisplayName("#hidden"), "");

    StartWith({}, 5);
    Open();
    WaitForBoard();
    // Player names come from outside the game. Only the tag "#1" is removed; the markup stays in
    // the text.
    controller->LoadData({{"a", "<color=red>Red</color>#1", 0, 9, "", ""}}, "none", false);
    EXPECT_EQ(Podium(1, "Name"), "<color=red>Red</color>");
    auto* name = engine::GameObject::Find(std::string(kMid) + "/Podium/Place1/Name")->GetComponent<engine::Text>();
    // With rich text off the markup is drawn as letters, so a name cannot colour or resize the
    // podium.
    EXPECT_FALSE(name->supportRichText());
}

TEST_F(LeaderBoardScreenTest, AThousandPlayerBoardScrollsEndToEndWithRecycledRows) {
    StartWith({{"leaderboard", {{"seedPlayers", 1000}}}}, 12, true);
    // Through the bottom bar's Rank tab, as the player gets there.
    game->Step(1);
    ASSERT_TRUE(game->Tap("Canvas/BottomNavBar/Strip/Tabs/RankTab"));
    // Open() is not used on this road, so the two pointers are filled here by hand.
    menu = dynamic_cast<LeaderBoardMenu*>(Popups()->GetMenu(MenuType::LeaderBoard));
    ASSERT_EQ(Popups()->Type(), MenuType::LeaderBoard);
    controller = menu->controller.get();
    WaitForBoard();
    // The screen shows the top 99 of the thousand: three on the podium and 96 in the list.
    ASSERT_EQ(List()->count(), 96);
    Shoot("rank_top");
    std::set<int> seen;
    // Walks the list in steps of 200. The step must stay below the visible height or rows would be
    // jumped over and missing from seen; the extra 1 in the limit absorbs rounding at the end.
    for (float offset = 0; offset <= List()->maxScrollOffset() + 1; offset += 200) {
        List()->set_scrollOffset(offset);
        game->StepFrames(2);
        for (int i : List()->ShownIndices()) {
            seen.insert(i);
            // A reused row must carry the number of its present index and not the one it showed
            // before: index 10 reads "14".
            EXPECT_EQ(List()->GetShownItem(i)->GetComponent<ItemLeaderBoard>()->number->text(), std::to_string(i + 4));
        }
    }
    EXPECT_EQ(seen.size(), 96u);
    // All 96 indices were shown, yet fewer than 20 row objects were ever created.
    EXPECT_LT(List()->createdItemCount(), 20) << "rows are reused, not made per entry";
    // The player's own place lies far below the list's 99.
    std::string rank = Pinned()->number->text();
    // Keeps the digits only, so the place can be read whatever else the label holds. The check for
    // an empty result comes before std::stoi, which throws on one.
    std::erase_if(rank, [](char c) { return c < '0' || c > '9'; });
    ASSERT_FALSE(rank.empty());
    EXPECT_GT(std::stoi(rank), 99);
    List()->set_scrollOffset(List()->maxScrollOffset());
    game->StepFrames(2);
    Shoot("rank_end");
}

}  // namespace

namespace {

// Every stand-in scripted never to answer: the game still reaches home, the Rank screen ends
// its login with the refused state, and nothing is left waiting.
TEST_F(LeaderBoardScreenTest, WhenNoServiceEverAnswersNothingIsLeftWaiting) {
    const json never = {{"outcome", "never"}};
    StartWith({{"playGames", {{"authenticate", never}, {"manualAuthenticate", never}, {"serverAccess", never}}},
               {"cloud", {{"initialize", never}, {"signIn", never}, {"updateName", never}}},
               {"leaderboard", {{"addScore", never}, {"getScores", never}, {"getPlayerScore", never}}},
               {"update", {{"availability", "flexible"}, {"info", never}}},
               {"share", {{"share", never}}},
               {"attribution", {{"conversion", never}}},
               {"permissions", {{"request", never}}}},
              5);
    Open();
    // No answer will come, so the login has to give up by itself within these 20 s.
    game->Step(20);
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(LeaderBoardManager::Instance()->IsSigningIn());
    // Silence ends like a refusal: the same text, with the login button still there for another
    // try.
    EXPECT_EQ(menu->loginText->wordID, WordIDs::ConnectWithGoogleID);
    EXPECT_TRUE(Shown("MenuControllerDdl/LeaderBoardMenu/Content1/LoginText/LoginBtn"));
    ASSERT_TRUE(game->Tap("MenuControllerDdl/LeaderBoardMenu/CloseBtn"));
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

}  // namespace

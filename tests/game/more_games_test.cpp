// The web-game catalogue on the popup layer: which games are listed, the unlock table per
// tile, playing a game through the launcher, and pull to refresh.
#include <gtest/gtest.h>

#include <map>

#include "CrossPromotion/GameLockScriptable.h"
#include "CrossPromotion/GamelibManager.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "CrossPromotion/MoreGamesMenu.h"
#include "CrossPromotion/MoreGamesScrollViewController.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/net/Reachability.h"
#include "platform/services/plugins/GameLauncher.h"
#include "tests/game/CrossPromoFixture.h"

namespace {

using engine::services::Analytics;
using engine::services::GameLauncher;

// The order matters: it is compared with the catalogue's own order, it picks the logo cached for
// each game, and it gives the grid position, such as 4 for "tile_tower".
const char* kGames[] = {"bubble_pop", "sky_jumper", "color_match", "rocket_run", "tile_tower", "king_of_cards", "ocean_dash"};

// Boot is left to each test, so that a wave or an apple balance can be set between Boot and Open,
// before the tiles are painted. The menu pointer is null until Open has run and is not owned here.
class MoreGamesTest : public CrossPromoFixture {
protected:
    // Caches the logos first, then opens the popup through the menu controller. The dynamic_cast
    // gives null for a menu of another class, which the ASSERT catches before the pointer is used.
    void Open() {
        for (int i = 0; i < 7; ++i) CacheLogo("MoreGames", Glide::Md5Name(LogoUrl(kGames[i])), i);
        MenuControllerDdl::Instance()->OpenMenu(MenuType::MoreGames);
        game->Step(0.5);
        menu = dynamic_cast<MoreGamesMenu*>(MenuControllerDdl::Instance()->GetMenu(MenuType::MoreGames));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsShown());
    }
    static std::string LogoUrl(const std::string& id) { return "https://cdn.halden.example/games/" + id + ".png"; }
    engine::RecyclingGridView* Grid() { return menu->controller->grid.get(); }
    // The grid recycles its tiles, so only games at shown positions can be found; one scrolled out
    // of view gives null. After a scroll, look the tile up again, because the same object may now
    // show another game.
    MoreGameItemNew* Tile(const std::string& id) {
        for (int index : Grid()->ShownIndices()) {
            auto* tile = Grid()->GetShownItem(index)->GetComponent<MoreGameItemNew>();
            if (tile->item() && tile->item()->gameId == id) return tile;
        }
        return nullptr;
    }
    // Asks for activity in the hierarchy, so a button whose own flag is on still counts as hidden
    // when a parent is switched off.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeInHierarchy(); }
    void Press(const engine::Ref<engine::Button>& b) {
        game->TapScreen(engine::ScreenCenterOf(b->gameObject()->rectTransform()));
    }

    MoreGamesMenu* menu = nullptr;
};

TEST_F(MoreGamesTest, TheCatalogueLeavesOutThisAppAndShowsEachUnlockRule) {
    Boot();
    // Set before Open, because the wave rules are judged against it: "sky_jumper" needs 5 and
    // opens, as reaching the number is enough, while "rocket_run" needs 20 and stays locked.
    GameData::set_Wave(5);
    Open();
    std::vector<std::string> ids;
    for (const GameItem& item : menu->controller->data()) ids.push_back(item.gameId);
    // Comparing whole vectors checks the order and the absence of extra entries as well as the
    // ids.
    EXPECT_EQ(ids, std::vector<std::string>(std::begin(kGames), std::end(kGames)));

    struct Row {
        const char* id;
        bool unlocked;
        const char* button;  // the unlock button shown, if any
    };
    // Covers six of the seven games; "ocean_dash" has no row.
    const Row rows[] = {
        {"bubble_pop", true, nullptr},    {"sky_jumper", true, nullptr},  {"color_match", false, "apple"},
        {"rocket_run", false, "wave"},    {"tile_tower", false, "ad"},    {"king_of_cards", false, "apple"},
    };
    for (const Row& r : rows) {
        // Adds the game's id to a failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(r.id);
        MoreGameItemNew* tile = Tile(r.id);
        // Stops at a tile that is not on screen, since the checks below dereference it.
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->isUnlocked(), r.unlocked);
        EXPECT_EQ(Shown(tile->playBtn), r.unlocked);
        EXPECT_EQ(tile->lockObj->activeSelf(), !r.unlocked);
        // A null button means that none is expected. It becomes an empty string, which matches
        // none of the three names, because a std::string must not be built from a null pointer.
        const std::string button = r.button ? r.button : "";
        EXPECT_EQ(Shown(tile->appleBtn), button == "apple");
        EXPECT_EQ(Shown(tile->waveBtn), button == "wave");
        EXPECT_EQ(Shown(tile->watchAdBtn), button == "ad");
        EXPECT_EQ(tile->nameTxt->text(), tile->item()->gameName);
    }
    // The wave rule that was reached is stored; the one not reached is not.
    EXPECT_TRUE(GameData::IsBool("isUnlock_sky_jumper"));
    EXPECT_FALSE(GameData::IsBool("isUnlock_rocket_run"));
    EXPECT_EQ(Tile("color_match")->appleText->text(), "200");
    EXPECT_EQ(Tile("rocket_run")->waveText->gameObject()->GetComponent<engine::Text>()->text(), "Wave 20");
    // Logos come from the cache, named by the MD5 of their address.
    EXPECT_EQ(Tile("bubble_pop")->logoImage->sprite()->texture->Width(), 256);
}

TEST_F(MoreGamesTest, TheScreenPicturesEveryTileWithItsLogo) {
    Boot(true);
    GameManager::set_Apple(120);
    Open();
    game->Step(0.5);
    const auto shot = Shoot("more_games.png");
    ASSERT_TRUE(shot);
    // The first tile's logo (the orange ball) is drawn, not the grey placeholder.
    const engine::Vector2 logo = engine::ScreenCenterOf(Tile("bubble_pop")->logoImage->rectTransform());
    // The screen point and the picture count rows from opposite ends, so y is flipped: with a
    // height of 1920, y = 1500 becomes row 419. Adding 30 samples row 449, a little off the logo's
    // centre.
    const engine::Rgba8 p = shot->GetPixel(static_cast<int>(logo.x), shot->Height() - 1 - static_cast<int>(logo.y) + 30);
    // The channels are cast to int so that a failure prints numbers instead of characters.
    EXPECT_GT(p.r, 200) << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

// Tries the same tile twice, with a balance below its price of 200 and then with one above it.
TEST_F(MoreGamesTest, ApplesBuyAGameOnlyWhenThereAreEnough) {
    Boot();
    GameManager::set_Apple(150);
    Open();
    MoreGameItemNew* tile = Tile("color_match");
    Press(tile->appleBtn);
    // The refused purchase must take nothing, not even part of the price.
    EXPECT_EQ(GameManager::Apple(), 150);
    EXPECT_FALSE(tile->isUnlocked());
    // The apple shop opens over the catalogue.
    ASSERT_EQ(MenuControllerDdl::Instance()->Type(), MenuType::AppleShop);
    // The shop lies over the catalogue and would be in the way of the next tap on the tile.
    MenuControllerDdl::Instance()->CloseMenu(true);

    GameManager::set_Apple(250);
    Press(tile->appleBtn);
    // 250 apples less the price of 200 leaves 50.
    EXPECT_EQ(GameManager::Apple(), 50);
    EXPECT_TRUE(tile->isUnlocked());
    EXPECT_TRUE(Shown(tile->playBtn));
    EXPECT_FALSE(Shown(tile->appleBtn));
    // The purchase is also stored under "isUnlock_" plus the game's id, the same kind of key the
    // wave and ad unlocks use.
    EXPECT_TRUE(GameData::IsBool("isUnlock_color_match"));

    // A locked wave game answers with a toast and stays locked.
    Press(Tile("rocket_run")->waveBtn);
    EXPECT_FALSE(Tile("rocket_run")->isUnlocked());
}

TEST_F(MoreGamesTest, AWatchedAdUnlocksTheGameForGoodOneRequestAtATime) {
    Boot();
    Open();
    // Position 4 is "tile_tower". Without the scroll its tile might not be among the shown ones,
    // and Tile would return null.
    Grid()->MoveToIndex(4);
    game->StepFrames(2);
    ASSERT_NE(Tile("tile_tower"), nullptr);
    ASSERT_TRUE(Shown(Tile("tile_tower")->watchAdBtn));
    Press(Tile("tile_tower")->watchAdBtn);
    // The tap only starts the request; the unlock follows when the reward arrives, during the long
    // step below.
    EXPECT_TRUE(menu->unlockPending());
    // Called on the menu directly, with no tile involved. The request is dropped, not queued:
    // after the wait nothing is pending and "ocean_dash" has no stored unlock.
    menu->RequestAdUnlock("ocean_dash");  // a second tap while one is pending
    game->Step(10);
    EXPECT_FALSE(menu->unlockPending());
    EXPECT_TRUE(GameData::IsBool("isUnlock_tile_tower"));
    EXPECT_FALSE(GameData::IsBool("isUnlock_ocean_dash"));
    // Looked up afresh, since the grid may have rebuilt or reused its tiles during the wait.
    MoreGameItemNew* tile = Tile("tile_tower");
    EXPECT_TRUE(tile->isUnlocked());
    EXPECT_TRUE(Shown(tile->playBtn));
    EXPECT_FALSE(Shown(tile->watchAdBtn));

    // The screen closed before the reward came: nothing is unlocked.
    menu->RequestAdUnlock("ocean_dash");
    MenuControllerDdl::Instance()->CloseMenu(true);
    game->Step(10);
    EXPECT_FALSE(GameData::IsBool("isUnlock_ocean_dash"));
}

// Plays one game online and then taps the same button offline. The launcher's list still holding
// one entry is the proof that the second tap was refused.
TEST_F(MoreGamesTest, PlayHandsTheGameToTheLauncherOnlineOnly) {
    Boot();
    Open();
    // Clears what opening the screen recorded, so that exactly one play event can be expected.
    Analytics::Instance().ClearEvents();
    Press(Tile("bubble_pop")->playBtn);
    ASSERT_EQ(GameLauncher::Instance().Launched().size(), 1u);
    EXPECT_EQ(GameLauncher::Instance().Launched()[0].gameUrl, "https://games.halden.example/bubble_pop/");
    EXPECT_EQ(GameLauncher::Instance().Launched()[0].gameName, "Bubble Pop");
    // The flag is raised by a successful hand-over; the test of refused addresses checks that it
    // stays down.
    EXPECT_TRUE(GameManager::FindInstance()->fromGameActivity);
    const auto events = Analytics::Instance().EventsNamed("MoreGamesPlayOnlineBtnClick");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].Find("GameName"));
    EXPECT_TRUE(engine::Log::Contains("Game Name : Bubble Pop Game Url : https://games.halden.example/bubble_pop/"));

    engine::services::Reachability::SetReachable(false);
    game->Step(4);  // back from the game
    Press(Tile("bubble_pop")->playBtn);
    EXPECT_EQ(GameLauncher::Instance().Launched().size(), 1u);
}

// Calls the launcher directly, so the catalogue is not opened. Plain http, a script address, a
// file path and an empty string must each return false, with nothing launched and the flag
// untouched.
TEST_F(MoreGamesTest, OnlyHttpsGamePagesAreOpened) {
    Boot();
    GamelibManager* launcher = GamelibManager::Instance();
    for (const char* url : {"http://games.halden.example/x/", "javascript:alert(1)", "file:///etc/passwd", ""})
        EXPECT_FALSE(launcher->LoadGameActivity(url, "X", "", false)) << url;
    EXPECT_TRUE(GameLauncher::Instance().Launched().empty());
    EXPECT_FALSE(GameManager::FindInstance()->fromGameActivity);
}

// Unlocks are stored under "isUnlock_" plus the id, so an empty id leads to the bare prefix. That
// key is set to true beforehand to show that it does not open the game.
TEST_F(MoreGamesTest, AGameWithoutAnIdCannotBeUnlocked) {
    Boot();
    Open();
    MoreGameItemNew* tile = Tile("bubble_pop");
    GameData::SetBool("isUnlock_", true);  // an earlier unlock under an empty id
    // Repaints a tile that is already on screen, with the empty id as its first field. The tile
    // then offers neither play nor an ad.
    tile->SetupItem({"", "Nameless", "com.halden.web.nameless", "https://games.halden.example/n/", ""});
    EXPECT_FALSE(tile->isUnlocked());
    EXPECT_FALSE(Shown(tile->watchAdBtn));
    EXPECT_FALSE(Shown(tile->playBtn));
}

// Entry 1 is the wave rule with count 5 that the catalogue test relies on. A number in place of an
// id, or text that is not JSON, gives an empty table, while a catalogue whose "gameItems" is an
// object instead of an array gives no result at all.
TEST_F(MoreGamesTest, TheUnlockTableLoadsFromItsAssetAndRefusesBadText) {
    const auto& locks = GameLockScriptable::Instance()->locks;
    ASSERT_EQ(locks.size(), 5u);
    EXPECT_EQ(locks[1].gameId, "sky_jumper");
    EXPECT_EQ(locks[1].unlockWith, UnlockWith::Wave);
    EXPECT_EQ(locks[1].count, 5);
    EXPECT_TRUE(GameLockScriptable::FromText("{\"locks\": [{\"gameId\": 5}]}").locks.empty());
    EXPECT_TRUE(GameLockScriptable::FromText("not json").locks.empty());
    EXPECT_FALSE(MoreGameDataNew::Parse("{\"gameItems\": {}}", "test"));
}

TEST_F(MoreGamesTest, PullingDownPastTheTopRefreshesOnceAndARemoteCatalogueShows) {
    Boot();
    Open();
    engine::ScrollRect* scroll = menu->scrollView.get();
    SwipeRefresh* spinner = SwipeRefresh::Instance();
    ASSERT_NE(spinner, nullptr);
    // Moves the content by a distance from where it is now, then tells the listeners by hand.
    // Unlike a jump to a fixed position, repeated pulls start from wherever the last one left the
    // list.
    auto pull = [&](float by) {
        engine::Vector2 p = scroll->content()->anchoredPosition();
        scroll->content()->set_anchoredPosition({p.x, p.y - by});
        scroll->onValueChanged.Invoke(scroll->normalizedPosition());
    };
    // A tap in the corner and one frame for it to be handled end the pull.
    auto release = [&] {
        engine::InputSystem::PushTap({5, 5});
        game->StepFrames(1);
    };
    // Counts the log lines written by a load of the built-in catalogue; each match adds 1, because
    // the comparison converts to 0 or 1.
    auto loads = [] {
        int n = 0;
        for (const auto& line : engine::Log::Captured()) n += line.text.find("More Game from local") != std::string::npos;
        return n;
    };
    GameManager::FindInstance()->rcScriptable->moreGamesDataNew.clear();  // each load logs the built-in source
    // Shown but not refreshed: pulled only a little past the top.
    pull(20);
    EXPECT_TRUE(spinner->loading->activeSelf());
    // Drops the line logged when the screen opened, so that loads() counts only what the refresh
    // does.
    engine::Log::ClearCaptured();
    // Two pulls released in a row start one refresh.
    pull(200);
    release();
    EXPECT_TRUE(menu->isRefreshing());
    // Pulled and released again while the first refresh is still running; the single load counted
    // below shows that it is ignored.
    pull(200);
    release();
    game->Step(2.5);
    EXPECT_FALSE(menu->isRefreshing());
    EXPECT_FALSE(spinner->loading->activeSelf());
    EXPECT_EQ(loads(), 1);

    // A remote catalogue shows when the screen opens again.
    CacheLogo("MoreGames", Glide::Md5Name("https://cdn.halden.example/r.png"), 5);
    // Text here takes the place of the built-in catalogue instead of adding to it, which is why
    // one game is expected afterwards and not eight.
    GameManager::FindInstance()->rcScriptable->moreGamesDataNew =
        R"({"gameItems": [{"gameId": "remote_one", "gameName": "Remote One", "packageName": "com.x.remote",
            "gameUrl": "https://games.halden.example/r/", "logoUrl": "https://cdn.halden.example/r.png"}]})";
    // The new text is picked up on opening, so the screen is closed and opened again. The checks
    // go on using the earlier menu pointer, so the menu object has to survive being closed.
    MenuControllerDdl::Instance()->CloseMenu(true);
    game->Step(0.5);
    MenuControllerDdl::Instance()->OpenMenu(MenuType::MoreGames);
    game->Step(0.2);
    ASSERT_EQ(menu->controller->data().size(), 1u);
    EXPECT_EQ(menu->controller->data()[0].gameId, "remote_one");
}

}  // namespace

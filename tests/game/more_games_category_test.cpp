// The category-style more-games screen: its tiles, what a tap opens, the app dialog, the
// switcher's back handling, pull to refresh, and the older list's card.
#include <gtest/gtest.h>

#include "CrossPromotion/Glide.h"
#include "CrossPromotion/ItemCategory.h"
#include "CrossPromotion/MoreGameItem.h"
#include "CrossPromotion/MoreGames.h"
#include "CrossPromotion/MoreGamesCategoryMenu.h"
#include "CrossPromotion/PlayAndInstallMenu.h"
#include "CrossPromotion/SwipeRefresh.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/GradientEffect.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/android/PackageManager.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/game/CrossPromoFixture.h"

namespace {

using engine::services::UrlOpener;

// The position in this array is the index given to CacheLogo, and each id yields two cache names:
// "bouncy_ball" at 0 is stored both under the MD5 name of its address and as
// "bouncy_ball_icon.png".
const char* kApps[] = {"bouncy_ball", "star_sorter", "block_tower", "wave_surfer", "arrow_rush", "crown_clash"};

// The three raw pointers stay null until Open has run, so a test that uses Tile, Press on a tile,
// or DialogShown has to call Open first. They point at objects owned by the menus and must not be
// deleted here.
class CategoryTest : public CrossPromoFixture {
protected:
    // Logos go into the cache before the menu is shown, so the tiles can find them while they are
    // being built. It returns void because the ASSERT macros leave the function with a bare
    // return; such a failure ends Open, not the test body that called it.
    void Open(bool render = false) {
        Boot(render);
        for (int i = 0; i < 6; ++i) {
            const std::string url = std::string("https://cdn.halden.example/apps/") + kApps[i] + ".png";
            CacheLogo("MoreGames", Glide::Md5Name(url), i);
            CacheLogo("MoreGames", std::string(kApps[i]) + "_icon.png", i);
        }
        views = MoreGames::Instance();
        ASSERT_NE(views, nullptr);
        // Set before ShowMenu, because everything after this line works on the category screen.
        GameManager::FindInstance()->moreGameCategoryUI = true;
        views->ShowMenu(true);
        game->Step(1.2);
        screen = views->moreGamesCategoryMenu->GetComponent<MoreGamesCategoryMenu>();
        dialog = views->playAndInstallMenu.get();
        // The opener is a shared instance, and the tests count its entries from zero, so whatever
        // was recorded up to here is dropped.
        UrlOpener::Instance().ClearRecord();
    }
    // Matches the title the player sees, exactly, not an id. Null means no tile carries that
    // title; a caller that dereferences the result relies on the tile being there.
    ItemCategory* Tile(const std::string& title) {
        for (auto& ref : screen->items())
            if (ref && ref->nameTxt->text() == title) return ref.get();
        return nullptr;
    }
    // Taps the screen at the button's centre instead of calling its handler, so the button has to
    // be visible and reachable at that point.
    void Press(engine::Button* b) { game->TapScreen(engine::ScreenCenterOf(b->gameObject()->rectTransform())); }
    bool DialogShown() const { return dialog->gameObject()->activeSelf(); }

    MoreGames* views = nullptr;
    MoreGamesCategoryMenu* screen = nullptr;
    PlayAndInstallMenu* dialog = nullptr;
};

// Walks through the three outcomes of a tap. Install comes after Open, when the tiles already
// exist, so the launch further down works only if the installed state is looked up later than the
// build of the screen.
TEST_F(CategoryTest, TilesLeaveOutThisAppAndATapOpensWhatTheCardSays) {
    Open();
    Install({"com.halden.starsorter"});
    ASSERT_EQ(screen->items().size(), 6u);
    EXPECT_EQ(Tile("Torvane"), nullptr);
    EXPECT_EQ(Tile("Bouncy Ball Blast")->logoImage->sprite()->texture->Width(), 256);
    // The size checked belongs to the logo's parent, the frame around the picture, not to the logo
    // itself.
    EXPECT_EQ(Tile("Bouncy Ball Blast")->logoImage->rectTransform()->parent()->gameObject()->rectTransform()->sizeDelta(),
              engine::Vector2(250, 250));
    EXPECT_TRUE(screen->bgImage->gameObject()->GetComponent<engine::GradientEffect>());

    // Web only: its page, no dialog.
    Press(Tile("Arrow Rush")->itemBtn.get());
    // An ASSERT, since the next line indexes the first entry and must not run on an empty list.
    ASSERT_EQ(UrlOpener::Instance().Opened().size(), 1u);
    EXPECT_EQ(UrlOpener::Instance().Opened()[0], "https://games.halden.example/arrow_rush/");
    EXPECT_FALSE(DialogShown());
    // Installed: launched.
    Press(Tile("Star Sorter")->itemBtn.get());
    // Compares the whole list, which also proves that the web-only tap before it launched nothing.
    EXPECT_EQ(engine::services::PackageManager::Instance().Launched(), std::vector<std::string>{"com.halden.starsorter"});
    EXPECT_FALSE(DialogShown());
    // The message joins its text and the package name without a space, so the missing gap is part
    // of what is matched.
    EXPECT_TRUE(engine::Log::Contains("is installcom.halden.starsorter"));
    // Not installed: the dialog for it.
    Press(Tile("Wave Surfer")->itemBtn.get());
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(dialog->nameTxt->text(), "Wave Surfer");
    EXPECT_FALSE(dialog->descriptionTxt->gameObject()->activeSelf());
}

// Rendering is switched on because the test takes a picture. The dialog is opened three times,
// once for each way of leaving it: install, play online, and back.
TEST_F(CategoryTest, TheDialogInstallsOrPlaysAndTheBackKeyClosesItFirst) {
    Open(true);
    Press(Tile("Crown Clash")->itemBtn.get());
    game->Step(0.6);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(dialog->logo->sprite()->texture->Width(), 256);  // from its logo name in the cache
    EXPECT_TRUE(Shoot("more_games_dialog.png"));

    // Events recorded while opening are cleared, so that each button's event can be expected
    // exactly once.
    engine::services::Analytics::Instance().ClearEvents();
    Press(dialog->installNow.get());
    game->Step(0.5);
    EXPECT_FALSE(DialogShown());
    ASSERT_EQ(UrlOpener::Instance().Opened().size(), 1u);
    EXPECT_EQ(UrlOpener::Instance().Opened()[0], "https://play.google.com/store/apps/details?id=com.halden.crownclash");
    ASSERT_EQ(engine::services::Analytics::Instance().EventsNamed("MoreGamesInstallNowBtnClick").size(), 1u);

    Press(Tile("Crown Clash")->itemBtn.get());
    Press(dialog->playNow.get());
    game->Step(0.5);
    // The install address from the first round is still in the record, so the newest entry is read
    // instead of the first.
    EXPECT_EQ(UrlOpener::Instance().Opened().back(), "https://games.halden.example/crown_clash/");
    EXPECT_EQ(engine::services::Analytics::Instance().EventsNamed("MoreGamesPlayOnlineBtnClick").size(), 1u);

    // Back: the dialog first, then the screen, then the action.
    Press(Tile("Crown Clash")->itemBtn.get());
    int actions = 0;
    // All the callbacks raise one counter. It stands at 1 once dialog and screen are both closed,
    // so closing the two layers runs the action once, not once per press.
    views->BackPress([&] { ++actions; });
    game->Step(0.5);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    views->BackPress([&] { ++actions; });
    game->Step(0.5);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(actions, 1);
    // With the screen already hidden, a further back press leaves its callback uncalled and the
    // counter at 1.
    views->BackPress([&] { ++actions; });
    EXPECT_EQ(actions, 1);
}

TEST_F(CategoryTest, TheScreenPicturesTheAppTiles) {
    Open(true);
    EXPECT_TRUE(Shoot("more_games_category.png"));
}

TEST_F(CategoryTest, PullingDownShowsTheSpinnerAndRefreshesOnlyPastTheThreshold) {
    Open();
    // A list longer than the view (a shorter one never scrolls past its top).
    auto& cards = screen->_moreGameCategoryData.itemCards;
    for (int i = 0; i < 2; ++i) cards.insert(cards.end(), cards.begin(), cards.begin() + 6);
    // Rebuilds the tiles from the longer list. Frames then pass before pullTo reads the content
    // height, which its distance depends on.
    screen->SetupUI();
    game->StepFrames(2);
    engine::ScrollRect* list = screen->scrollView.get();
    SwipeRefresh* spinner = screen->refresh.get();
    // Position 1 is the top of the list, and larger values lie beyond it. The offset is the excess
    // times the scrollable height: with a range of 1000, 1.04 gives y = -40 and 1.2 gives y =
    // -200. The floor of 1 keeps the range positive if the content is no taller than the view.
    auto pullTo = [&](float normalized) {
        const float range = list->content()->rect().height - list->gameObject()->rectTransform()->rect().height;
        engine::Vector2 p = list->content()->anchoredPosition();
        list->content()->set_anchoredPosition({p.x, -(normalized - 1) * std::max(range, 1.0f)});
        list->onValueChanged.Invoke(list->normalizedPosition());
        // A tap in the corner, followed by one frame, stands for letting go of the list, since a
        // refresh is decided on release.
        engine::InputSystem::PushTap({5, 5});
        game->StepFrames(1);
    };
    // Released 4% past the top, the list shows its spinner but starts nothing; at 20% it
    // refreshes. The threshold therefore lies between the two.
    pullTo(1.04f);
    EXPECT_TRUE(spinner->loading->activeSelf());
    EXPECT_FALSE(screen->isRefreshing());
    pullTo(1.2f);
    EXPECT_TRUE(screen->isRefreshing());
    game->Step(1.5);
    EXPECT_FALSE(screen->isRefreshing());
    // Six cards plus two further sets of six make 18, so the refresh neither dropped nor doubled a
    // tile.
    EXPECT_EQ(screen->items().size(), 18u);
}

// Builds a bare card by hand, without Open, so the fixture's view pointers stay null here.
TEST_F(CategoryTest, AnOlderListCardIsPaintedFromTheMoreGamesResource) {
    Boot();
    const MoreGameData data = JsonRead::Parse<MoreGameData>(engine::Resources::LoadText(MoreGameData::kResource).value());
    ASSERT_EQ(data.itemCards.size(), 6u);
    engine::GameObject* root = engine::GameObject::CreateUI("Card");
    auto* card = root->AddComponent<MoreGameItem>();
    // Each label becomes a child object of the card with its own Text, ready to be wired to one
    // field.
    auto text = [&](const char* name) { return engine::GameObject::CreateUI(name, root->transform())->AddComponent<engine::Text>(); };
    card->nameTxt = engine::Ref<engine::Text>(text("Name"));
    card->descriptionTxt = engine::Ref<engine::Text>(text("Description"));
    card->playBtnTxt = engine::Ref<engine::Text>(text("PlayLabel"));
    card->playBtnImage = engine::Ref<engine::Image>(engine::GameObject::CreateUI("Play", root->transform())->AddComponent<engine::Image>());
    card->SetupItem(1, data);
    EXPECT_EQ(card->nameTxt->text(), "Star Sorter");
    // The objects were created plain and only SetupItem has touched them, so font size and button
    // size are painted along with the texts.
    EXPECT_EQ(card->nameTxt->fontSize(), 52);
    EXPECT_EQ(card->descriptionTxt->text(), "A free game by Halden");
    EXPECT_EQ(card->playBtnTxt->text(), "PLAY");
    EXPECT_EQ(card->playBtnImage->rectTransform()->sizeDelta(), engine::Vector2(260, 110));
    card->SetupItem(99, data);  // out of range: nothing changes
    EXPECT_EQ(card->nameTxt->text(), "Star Sorter");
}

}  // namespace

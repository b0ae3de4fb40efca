// The knife collection in a wave run: the owned knives in catalogue order, a tap equips the
// knife, gives the waiting knife its skin and closes; a knife won meanwhile is listed next time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/menu/MenuController.h"
#include "home/CollectionMenu.h"
#include "home/ShopMenu.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/RecyclingGridView.h"
#include "tests/game/WaveFixture.h"

namespace {

// Opens a wave run, shows the collection over it and follows a tapped tile to the selected knife,
// the menu that is left and the skin of the knife waiting to be thrown. Show can be called again
// in the same run and gives the list as it stands at that showing. The second test draws the menu
// and looks at a pixel of the equipped tile.
class CollectionTest : public WaveFixture {
protected:
    CollectionMenu* Show() {
        MenuController::Instance()->OpenMenu(MenuType::Collection);
        auto* menu = dynamic_cast<CollectionMenu*>(MenuController::Instance()->GetMenu(MenuType::Collection));
        menu->ShowMenu();
        h().StepFrames(2);
        return menu;
    }
    // Gives an empty text when there is no knife, renderer or sprite, so the comparison fails
    // instead of following a null pointer.
    std::string WaitingSprite() {
        Knife* knife = wave()._currentKnife.get();
        auto* sprite = knife ? knife->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
        return sprite && sprite->sprite() ? sprite->sprite()->name : "";
    }
};

TEST_F(CollectionTest, ListsTheOwnedKnivesAndATapEquipsAndCloses) {
    Open();
    CollectionMenu* menu = Show();
    const auto& owned = menu->collections();
    // The second entry is tapped below, so the test must stop here if there is none.
    ASSERT_GE(owned.size(), 2u);
    EXPECT_EQ(owned[0].category, "Daggers");
    EXPECT_EQ(owned[0].knife.knifeId, "Seramasax");
    for (size_t i = 1; i < owned.size(); ++i) EXPECT_EQ(owned[i].category, "Arrows");
    // Kept as a number, so the comparison after the next showing does not depend on the list held
    // by reference.
    const size_t before = owned.size();

    engine::GameObject* tile = menu->grid->GetShownItem(1);
    ASSERT_NE(tile, nullptr);
    h().TapScreen(engine::ScreenCenterOf(tile->rectTransform()));
    EXPECT_EQ(GameManager::SelectedKnife(), "Arrows/" + owned[1].knife.knifeId);
    EXPECT_EQ(MenuController::Instance()->Type(), MenuType::Gameplay);
    // The skin is read from the current knife, which may not be in place yet.
    ASSERT_TRUE(WaitForKnife());
    EXPECT_EQ(WaitingSprite(), "knife/Arrows/" + owned[1].knife.knifeId);

    ShopMenu::SetKnifeUnlock("Boss", 0, true, true);  // won during the run
    menu = Show();
    // The new knife stands between the dagger and the arrows, which shows that the order is the
    // catalogue's and not that of winning.
    EXPECT_EQ(menu->collections().size(), before + 1);
    EXPECT_EQ(menu->collections()[1].category, "Boss");
}

TEST_F(CollectionTest, TheEquippedTileIsDrawnOnItsHighlight) {
    harness::Config config;
    config.render = true;
    Open({}, config);
    CollectionMenu* menu = Show();
    h().Step(0.5, 0.1);
    // The process number keeps test processes running side by side from writing the same picture.
    const auto png = std::filesystem::temp_directory_path() / ("torvane_collection_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(h().Screenshot(png.string()));
    auto picture = engine::LoadPng(png.string());
    // Removed before the picture is checked, so a failed load leaves no file behind.
    if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
    ASSERT_TRUE(picture);
    // The equipped default knife's tile carries the green edge.
    const engine::Vector2 tile = engine::ScreenCenterOf(menu->grid->GetShownItem(0)->rectTransform());
    // Screen y counts upwards and picture rows downwards: with a height of 960, y 400 becomes row
    // 559. The pixel read below lies 61 to the left of the tile's centre.
    const int x = static_cast<int>(tile.x) - 60, y = picture->Height() - 1 - static_cast<int>(tile.y);
    const auto edge = picture->GetPixel(x - 1, y);
    EXPECT_GT(edge.g, 180) << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
}

}  // namespace

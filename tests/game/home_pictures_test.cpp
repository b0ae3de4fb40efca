// Pictures of the home scene as a player sees it: the home screen, each tab and the apple
// shop, each checked by a few pixels (the bar's highlight under the selected tab, the dim of
// the apple shop). Set TORVANE_KEEP_SCREENSHOTS to keep the PNGs in the temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/EventHandler.h"
#include "core/menu/BtnType.h"
#include "home/PageScrollViewManager.h"
#include "home/ShopMenu.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/InputSystem.h"
#include "tests/game/HomeFixture.h"

namespace {

class HomePicturesTest : public HomeFixture {
protected:
    void SetUp() override {
        harness::Config config;
        config.render = true;
        Start(config);
        GameManager::set_Apple(1250);
        GameManager::set_HighScore(87);
        GameData::set_Wave(4);
        GameData::set_WelcomeScreen(true);
        // The reward chain's own showing of this launch is over: the pictures are of home.
        GameManager::Instance()->isShowFreeDailyReward = false;
        engine::SceneManager::LoadScene(1);
        h->Step(0.6, 0.1);
    }

    std::optional<engine::Texture> Shoot(const std::string& name) {
        h->Step(0.6, 0.1);
        const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                          ("torvane_home_" + std::to_string(getpid()) + "_" + name + ".png");
        if (!h->Screenshot(png.string())) return std::nullopt;
        auto picture = engine::LoadPng(png.string());
        if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) {
            std::error_code ignored;
            std::filesystem::remove(png, ignored);
        }
        return picture;
    }

    // The highlight is orange-yellow, the bar around it dark blue; both sides of the tab's
    // icon are checked, since a neighbour's highlight reaches over one of them.
    bool Highlighted(const engine::Texture& t, int tab) {
        // The bar's middle line, in picture rows (y down).
        const engine::Vector2 strip = engine::ScreenCenterOf(h->Find("Canvas/BottomNavBar/Strip")->rectTransform());
        const int y = t.Height() - 1 - static_cast<int>(strip.y);
        auto warm = [&t, y](int x) {
            const auto p = t.GetPixel(x, y);
            return p.r > 200 && p.g > 120 && p.b < 120;
        };
        const int centre = 270 + 100 * (tab - 2);
        return warm(centre - 50) && warm(centre + 50);
    }
};

TEST_F(HomePicturesTest, HomeEachTabAndTheAppleShop) {
    auto home = Shoot("home");
    ASSERT_TRUE(home);
    EXPECT_TRUE(Highlighted(*home, 0));
    EXPECT_FALSE(Highlighted(*home, 3));
    const BtnType tabs[] = {BtnType::DailyTask, BtnType::Rank, BtnType::Shop, BtnType::Challenge};
    const char* names[] = {"tasks", "rank", "shop", "challenge"};
    for (int i = 0; i < 4; ++i) {
        EventHandler::InvokeSwitchTab(tabs[i]);
        auto picture = Shoot(names[i]);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Highlighted(*picture, i + 1)) << names[i];
        EXPECT_FALSE(Highlighted(*picture, 0)) << names[i];
    }
    Popups()->OpenMenu(MenuType::AppleShop);
    auto shop = Shoot("apple_shop");
    ASSERT_TRUE(shop);
    // The corner outside the panel is dimmed.
    const auto corner = shop->GetPixel(10, 300);
    EXPECT_LT(corner.r + corner.g + corner.b, 90);
}

TEST_F(HomePicturesTest, EachShopPage) {
    EventHandler::InvokeSwitchTab(BtnType::Shop);
    ShopMenu* shop = ShopMenu::Instance();
    ASSERT_NE(shop, nullptr);
    for (int c = 0; c < PageScrollViewManager::PageCount; ++c) {
        shop->ShowCategory(c);
        auto picture = Shoot("shop_page_" + std::to_string(c));
        ASSERT_TRUE(picture);
        EXPECT_EQ(GameManager::SelectedCategory(), c);
        // The page's first cell is drawn where the grid starts: not the dark background.
        const auto cell = picture->GetPixel(90, 330);
        EXPECT_GT(cell.r + cell.g + cell.b, 150) << "page " << c;
    }
}

}  // namespace

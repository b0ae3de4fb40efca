// The promotion of the maker's other apps: which apps are promoted, the popup painted from
// the data with its logo and video served from the cache, and the colour helpers.
#include <gtest/gtest.h>

#include <set>

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/CrossPromotionAd.h"
#include "CrossPromotion/CrossPromotionAdMenu.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/StoreLinks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/VideoPlayer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/game/CrossPromoFixture.h"

namespace {

using engine::Color;

TEST(CrossProUtilsTest, HexColoursOnlyAndBack) {
    // Matches none of the valid results in the table, so a case that fell back cannot pass for one
    // that was parsed.
    const Color fallback(0.1f, 0.2f, 0.3f, 1);
    struct Case {
        const char* text;
        Color expected;
    };
    // Three and four digits are short forms in which each digit is doubled, so the 8 in 00F8
    // becomes 0x88 = 136. That is why FF00 is not an error: it reads as red F, green F, blue 0,
    // alpha 0. Five digits, a leading # or a letter outside the hex range give the fallback.
    const Case cases[] = {
        {"FF0000", Color(1, 0, 0, 1)},
        {"ff8800cc", Color(1, 136 / 255.0f, 0, 204 / 255.0f)},
        {"0F0", Color(0, 1, 0, 1)},
        {"00F8", Color(0, 0, 1, 136 / 255.0f)},
        {"red", fallback},
        {"#FF0000", fallback},
        {"FF00", Color(1, 1, 0, 0)},
        {"GG0000", fallback},
        {"FF000", fallback},
        {"", fallback},
    };
    for (const auto& c : cases) {
        // Neighbouring byte values lie 1/255, about 0.004, apart, so a tolerance of 1e-4 still
        // catches a channel that is off by one.
        const Color got = CrossProUtils::ColorHexToRGB(c.text, fallback);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4) << c.text;
        EXPECT_NEAR(got.g, c.expected.g, 1e-4) << c.text;
        EXPECT_NEAR(got.b, c.expected.b, 1e-4) << c.text;
        EXPECT_NEAR(got.a, c.expected.a, 1e-4) << c.text;
    }
    // Alpha is left out of the text: 0.5 goes in and six digits come out.
    EXPECT_EQ(CrossProUtils::ColorRGBToHex(Color(1, 136 / 255.0f, 0, 0.5f)), "FF8800");
    // The bytes go through fractions of 255 and must return unchanged, which cutting off the
    // decimals instead of rounding could break.
    EXPECT_EQ(CrossProUtils::ColorRGBToHex(CrossProUtils::ColorHexToRGB("29304A", fallback)), "29304A");
}

TEST(StoreLinksTest, OnlyPackageIdsReachTheStorePage) {
    const StoreLinks& links = StoreLinks::Get();
    // An id that was refused turns into an empty string here, so the test fails with a readable
    // difference instead of reading an empty result.
    EXPECT_EQ(links.AppDetailsUrl("com.halden.starsorter").value_or(""),
              "https://play.google.com/store/apps/details?id=com.halden.starsorter");
    // An id needs at least two non-empty parts joined by dots. Characters such as &, / and a space
    // are refused because they would change the meaning of the link; com.x&y=1 would add a second
    // query parameter.
    for (const char* bad : {"", "com", "com..x", ".com.x", "com.x.", "com.x&y=1", "com.x/../y", "com.x y"})
        EXPECT_FALSE(links.AppDetailsUrl(bad)) << bad;
}

class CrossPromotionTest : public CrossPromoFixture {
protected:
    CrossPromotionAd* Ad() { return CrossPromotionAd::Instance(); }
    // Looks at the big popup first and returns null when neither is active. A popup left open
    // would be mistaken for the next one, so callers hide it before showing again.
    engine::GameObject* Shown() {
        for (auto* popup : {Ad()->bigAd.get(), Ad()->smallAd.get()})
            if (popup->activeSelf()) return popup;
        return nullptr;
    }
    // Shows until the layout comes up (the pick is random).
    engine::GameObject* ShowLayout(const std::string& name) {
        // If both layouts are equally likely, missing the wanted one 30 times in a row happens
        // about once in a billion runs. Null tells the caller that it never came.
        for (int i = 0; i < 30; ++i) {
            Ad()->ShowAd(0);
            engine::GameObject* popup = Shown();
            if (popup && popup->name() == name) return popup;
            if (popup) popup->SetActive(false);
        }
        return nullptr;
    }
    // Stores a logo and both video sizes for all four apps, since the app is picked at random. It
    // has to run before the popup is shown, or the logo would not be found in the cache.
    void CacheArt() {
        const char* keys[] = {"bouncy_ball", "star_sorter", "block_tower", "wave_surfer"};
        for (int i = 0; i < 4; ++i) {
            CacheLogo("CrossPromotion", std::string(keys[i]) + "_logo.png", i);
            CacheFile("CrossPromotion", std::string(keys[i]) + "_big.mp4", "video");
            CacheFile("CrossPromotion", std::string(keys[i]) + "_small.mp4", "video");
        }
    }
};

TEST_F(CrossPromotionTest, OnlyAppsThatAreNotInstalledAndNotThisAppArePromoted) {
    Boot(false, true);  // offline: the popups' pictures are not fetched
    ASSERT_NE(Ad(), nullptr);
    Install({"com.halden.bouncyball", "com.halden.wavesurfer"});
    // Sort splits the apps by what is installed at this moment, so it has to follow Install before
    // the two lists are read.
    Ad()->Sort();
    std::set<std::string> notInstalled, installed;
    for (const auto& item : Ad()->notInstallItems()) notInstalled.insert(item.packageName);
    for (const auto& item : Ad()->installItems()) installed.insert(item.packageName);
    EXPECT_EQ(notInstalled, (std::set<std::string>{"com.halden.starsorter", "com.halden.blocktower"}));
    EXPECT_EQ(installed, (std::set<std::string>{"com.halden.bouncyball", "com.halden.wavesurfer"}));

    // Many shows pick both layouts and only the apps that are not installed.
    std::set<std::string> names;
    std::set<engine::GameObject*> layouts;
    // Layout and app are both random, so one show proves little; 30 give each of the two layouts
    // and two apps ample chance to turn up.
    for (int i = 0; i < 30; ++i) {
        Ad()->ShowAd(0);
        engine::GameObject* popup = Shown();
        ASSERT_NE(popup, nullptr);
        layouts.insert(popup);
        names.insert(popup->GetComponent<CrossPromotionAdMenu>()->currentAdItem().name);
        popup->SetActive(false);
    }
    EXPECT_EQ(layouts.size(), 2u);
    EXPECT_EQ(names, (std::set<std::string>{"Star Sorter", "Block Tower Stack"}));

    // Everything installed: nothing shows.
    Install({"com.halden.bouncyball", "com.halden.wavesurfer", "com.halden.starsorter", "com.halden.blocktower"});
    // There is no Sort call here, so ShowAd itself has to notice the newly installed apps.
    Ad()->ShowAd(0);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(CrossPromotionTest, ThePopupShowsTheAppFromTheCacheAndOpensItsStorePage) {
    Boot(true, true);
    CacheArt();
    engine::GameObject* popup = ShowLayout("BigAd");
    ASSERT_NE(popup, nullptr);
    auto* view = popup->GetComponent<CrossPromotionAdMenu>();
    game->Step(1.2);  // the logo's fade-in
    EXPECT_EQ(view->nameTxt->text(), view->currentAdItem().name);
    EXPECT_EQ(view->installBtnTxt->text(), "INSTALL");
    // The placeholder is a sprite too, so this guards the reads below more than it proves the logo
    // loaded; the missing failure line in the log adds that evidence.
    ASSERT_TRUE(view->logoImage->sprite());
    EXPECT_EQ(view->logoImage->sprite()->texture->Width(), 256);
    EXPECT_FLOAT_EQ(view->logoImage->color().a, 1);
    EXPECT_TRUE(view->videoPlayer->isPlaying());
    EXPECT_FALSE(engine::Log::Contains(Glide::kDisplayFailedLog));

    ASSERT_TRUE(Shoot("promo_big.png"));

    auto& urls = engine::services::UrlOpener::Instance();
    // Clears earlier links so that the count of one below belongs to this tap.
    urls.ClearRecord();
    // The app differs from run to run, so the expected link is built from the item on show.
    const std::string path = "CrossProCanvas/" + popup->name() + "/Card/InstallBtn";
    ASSERT_TRUE(game->Tap(path));
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0], "https://play.google.com/store/apps/details?id=" + view->currentAdItem().packageName);
    ASSERT_TRUE(game->Tap("CrossProCanvas/" + popup->name() + "/Card/CloseBtn"));
    game->Step(0.5);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(CrossPromotionTest, TheOtherLayoutAndAMissingLogoKeepThePlaceholder) {
    Boot(true, true);
    CacheArt();
    engine::GameObject* popup = ShowLayout("SmallAd");
    ASSERT_NE(popup, nullptr);
    game->Step(1.2);
    EXPECT_TRUE(Shoot("promo_small.png"));

    // Without the cached logo and offline, the placeholder stays and the failure is logged.
    popup->SetActive(false);
    // Empties the folder that CacheArt filled, so the next show finds no logo there.
    std::filesystem::remove_all(engine::DataFolder::Path() / "CrossPromotion");
    // Old lines go first, so a failure found below must come from this show.
    engine::Log::ClearCaptured();
    Ad()->ShowAd(0);
    game->Step(0.2);
    // Either layout may come up this time, so the view is taken from the popup now showing and not
    // from the earlier one.
    auto* view = Shown()->GetComponent<CrossPromotionAdMenu>();
    EXPECT_EQ(view->logoImage->sprite()->texture, view->loading);
    EXPECT_TRUE(engine::Log::Contains(Glide::kDisplayFailedLog));
}

}  // namespace

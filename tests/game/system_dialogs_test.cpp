// The settings screen with its language picker and links, the welcome gift, the quit
// question and the no-internet dialog, in the home scene as a player meets them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/localization/Language.h"
#include "core/localization/LanguageItem.h"
#include "core/GameData.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "home/DailyTaskMenu.h"
#include "home/ExitMenu.h"
#include "home/LanguageMenu.h"
#include "home/WelcomeMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/services/url/UrlOpener.h"
#include "tests/game/HomeFixture.h"

namespace {

// The home scene and the popup layer are two menu controllers, reached through Scene() and
// Popups(). A popup can therefore be open while the scene's own menu stays open beneath it, and
// tests check the two types separately.
class SystemDialogsTest : public HomeFixture {
protected:
    // Marks the welcome gift as already seen during the reload, so the scene comes up on the main
    // menu. Without that flag the gift could be the open menu and the later taps would miss their
    // targets.
    void StartHome(harness::Config config = {}) {
        Start(config);
        Reload([](GameManager&) { GameData::set_WelcomeScreen(true); });
        h->Step(0.6);
    }
    // Goes through the controller instead of tapping a button, then gives the menu 0.4 s to open
    // before a test taps inside it.
    void OpenSettings() {
        Scene()->OpenMenu(MenuType::Setting);
        h->Step(0.4);
    }
    // An object under an inactive parent counts as hidden, and so does a path that finds nothing.
    // When a path is renamed, an EXPECT_FALSE on it still passes, so pair it with a positive check
    // on the same path, as the switch test does.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = h->Find(path);
        return go && go->activeInHierarchy();
    }
    // A missing object or one without a text component gives an empty string, so a wrong path
    // fails the comparison instead of crashing the test.
    std::string TextAt(const std::string& path) const {
        engine::GameObject* go = h->Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
};

TEST_F(SystemDialogsTest, EachSwitchFlipsItsSettingAndShowsItsOffMark) {
    StartHome();
    OpenSettings();
    struct Case {
        const char* button;
        // A pointer to the getter, not a copied value, so each check reads the setting again after
        // the tap.
        bool (*stored)();
    };
    for (const Case& c : {Case{"MusicBtn", &GameData::Music}, Case{"SoundBtn", &GameData::Sound},
                          Case{"VibrateBtn", &GameData::Vibrate}}) {
        const std::string path = std::string("Canvas/SettingsMenu/Panel/") + c.button;
        ASSERT_TRUE(c.stored()) << c.button;
        EXPECT_FALSE(Shown(path + "/Off")) << c.button;
        ASSERT_TRUE(h->Tap(path));
        EXPECT_FALSE(c.stored()) << c.button;
        EXPECT_TRUE(Shown(path + "/Off")) << c.button;
        // The second tap puts the setting back on, so both directions are covered and the next
        // switch starts from an untouched state.
        ASSERT_TRUE(h->Tap(path));
        EXPECT_TRUE(c.stored()) << c.button;
        EXPECT_FALSE(Shown(path + "/Off")) << c.button;
    }
    ASSERT_TRUE(h->Tap("Canvas/SettingsMenu/Panel/CloseBtn"));
    h->Step(0.3);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
}

// Only web addresses reach the opener; the community button shows only with a link.
TEST_F(SystemDialogsTest, LinksOpenOnlyAsWebAddresses) {
    StartHome();
    struct Case {
        const char* link;
        bool opened;
    };
    auto& urls = engine::services::UrlOpener::Instance();
    // The upper-case scheme must open as well, so the check on the scheme has to ignore case. The
    // empty link stands for a setting that was never filled in.
    for (const Case& c : {Case{"https://torvane.example/privacy", true}, Case{"HTTP://torvane.example/p", true},
                          Case{"mailto:someone@torvane.example", false}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"", false}}) {
        // Both links are set before the screen opens, because the community button's visibility is
        // read straight after opening.
        GameManager::FindInstance()->rcScriptable->privacyPolicy = c.link;
        GameManager::FindInstance()->rcScriptable->discordLink = c.link;
        OpenSettings();
        // Visibility depends only on the link being non-empty, not on its scheme: with the mailto
        // link the button shows, although tapping the privacy button with that same link opens
        // nothing.
        EXPECT_EQ(Shown("Canvas/SettingsMenu/Panel/DiscordBtn"), std::string(c.link) != "") << c.link;
        // Clears the earlier addresses so the count below belongs to this case alone.
        urls.ClearRecord();
        ASSERT_TRUE(h->Tap("Canvas/SettingsMenu/Panel/PrivacyBtn"));
        EXPECT_EQ(urls.Opened().size(), c.opened ? 1u : 0u) << c.link;
        Scene()->CloseMenu(true);
        h->Step(0.3);
    }
}

// The settings screen's share button is where the daily Share task leads: a completed share counts.
TEST_F(SystemDialogsTest, SharingFromTheSettingsCountsTheShareTask) {
    StartHome();
    GameData::set_DailyTaskUnlock(true);
    // The task set, the day's end and a zero counter are all stored before StartDailyTask runs, so
    // it finds a day in progress with this one task. Moving the call up would start it on other
    // data.
    const DailyTaskData set{"share", {{"Share", "", 1, "", "apple", 5}}};
    GameData::SetString(DailyTaskMenu::kCurrentKey, set.ToJson());
    Timer::SetNextTime(DailyTaskMenu::kDayTimerKey, engine::Clock::Now().AddHours(24));
    GameData::SetInt(DailyTaskMenu::ProgressKey("Share"), 0);
    DailyTaskMenu::Instance()->StartDailyTask();
    OpenSettings();
    ASSERT_TRUE(Shown("Canvas/SettingsMenu/Panel/ShareBtn"));
    ASSERT_TRUE(h->Tap("Canvas/SettingsMenu/Panel/ShareBtn"));
    h->Step(1);
    // The counter was set to 0 above, so 1 means that the single share was counted exactly once.
    EXPECT_EQ(GameData::GetInt(DailyTaskMenu::ProgressKey("Share"), 0), 1);
    EXPECT_EQ(Scene()->Type(), MenuType::Setting);
}

TEST_F(SystemDialogsTest, LanguagePickerListsEveryLanguageAndSwitches) {
    StartHome();
    OpenSettings();
    ASSERT_TRUE(h->Tap("Canvas/SettingsMenu/Panel/LanguageBtn"));
    h->Step(0.4);
    ASSERT_EQ(Popups()->Type(), MenuType::Language);
    engine::GameObject* content = h->Find("MenuControllerDdl/LanguageMenu/Panel/Content");
    ASSERT_NE(content, nullptr);
    // The number of languages appears here, in the loop below and as the length of the name list.
    // A new language has to change all three, and the Russian row index if it is placed earlier.
    ASSERT_EQ(content->transform()->childCount(), 11);
    const char* shown[] = {"English", "Français", "Deutsch",   "Italiano", "日本語",    "한국어",
                           "Polski",  "Português", "Русский", "Español",  "Tiếng Việt"};
    // Stays -1 if no row carries Russian; the assertion after the loop then stops the test before
    // GetChild is called with a bad index.
    int russian = -1;
    for (int i = 0; i < 11; ++i) {
        auto* row = content->transform()->GetChild(i)->gameObject()->GetComponent<LanguageItem>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text->text(), shown[i]);
        if (row->language == SupportedLanguages::Russian) russian = i;
    }
    ASSERT_EQ(russian, 8);
    // Rows are found by index and not by a path of their own, so the tap goes to the row's centre
    // on the screen.
    h->TapScreen(engine::ScreenCenterOf(content->transform()->GetChild(russian)->gameObject()->rectTransform()));
    EXPECT_EQ(Language::CurrentLanguage(), SupportedLanguages::Russian);
    h->Step(0.3);
    // Choosing a language closes the picker by itself, while the settings beneath it stay open.
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(Scene()->Type(), MenuType::Setting);
}

// A new player meets the gift first; a second tap while it closes pays nothing more.
TEST_F(SystemDialogsTest, WelcomeGiftPaysOnceAndIsNotShownAgain) {
    harness::Config config;
    config.newPlayer = true;
    Start(config);
    h->Step(0.5);
    ASSERT_EQ(Scene()->Type(), MenuType::Welcome);
    // Sets known amounts: 10 apples and a gift of 40. The gift was shown but not claimed before
    // this reload, so it must come up again.
    Reload([](GameManager& gm) {
        GameManager::set_Apple(10);
        gm.rcScriptable->welcomeGift = 40;
    });
    h->Step(0.5);
    ASSERT_EQ(Scene()->Type(), MenuType::Welcome);
    auto* welcome = dynamic_cast<WelcomeMenu*>(Scene()->GetMenu(MenuType::Welcome));
    ASSERT_NE(welcome, nullptr);
    int callbacks = 0;
    // Shows the already open menu once more, only to hand it a callback whose calls can be
    // counted.
    welcome->ShowMenu([&callbacks] { ++callbacks; });
    h->Step(0.7);
    ASSERT_TRUE(h->Tap("Canvas/WelcomeMenu/Panel/ClaimBtn"));
    // Calls the handler directly while the menu is closing, as a second tap would. The balance
    // must be 10 + 40 = 50; paying twice would give 90.
    welcome->ClaimBtn();
    EXPECT_EQ(GameManager::Apple(), 50);
    EXPECT_TRUE(GameData::WelcomeScreen());
    // The claimed gift stays up for a while: it is still open after 1.8 s of stepping and gone
    // after 2.2 s, with the callback run once despite two claims.
    h->Step(1.8);
    EXPECT_EQ(Scene()->Type(), MenuType::Welcome);
    h->Step(0.4);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(callbacks, 1);
    Reload();
    h->Step(0.6);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
    EXPECT_EQ(GameManager::Apple(), 50);
}

TEST(QuitProgress, CountsWavesTowardsTheNextGiftOfThree) {
    // Pairs of wave and progress. Wave 3 gives 2 and wave 4 starts over at 0. Wave 0 must give 2,
    // where a plain (wave - 1) % 3 would give -1 in C++.
    const int expected[][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {6, 2}, {0, 2}};
    for (const auto& [wave, progress] : expected) EXPECT_EQ(QuitMenu::Progress(wave), progress) << wave;
}

TEST_F(SystemDialogsTest, BackKeyAsksToQuitWithTheWaveProgress) {
    Start();
    // Set before the key press, since the dialog's text is built from the wave: wave 3 has
    // progress 2, hence "2/3".
    GameData::set_Wave(3);
    h->PressBack();
    ASSERT_EQ(Scene()->Type(), MenuType::Exit);
    EXPECT_EQ(TextAt("Canvas/QuitMenu/Panel/Text"), "2/3");
    ASSERT_TRUE(h->Tap("Canvas/QuitMenu/Panel/NoBtn"));
    h->Step(0.3);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
}

// "Yes" always closes the dialog; only a run that could not start goes to its game over.
TEST_F(SystemDialogsTest, NoInternetYesGoesToGameOverOnlyAtARunStart) {
    StartHome();
    StandInOn(Scene(), MenuType::GameOver);
    // The last false follows a true, so it fails if the run-start flag is remembered from the
    // dialog before.
    for (const bool atRunStart : {false, true, false}) {
        // The run-start case leaves the scene on game over, so each round begins by going back to
        // the main menu.
        Scene()->SwitchMenu(MenuType::Main);
        ExitMenu::OpenNoInternet(atRunStart);
        h->Step(0.4);
        ASSERT_EQ(Popups()->Type(), MenuType::NoInternet);
        ASSERT_TRUE(h->Tap("MenuControllerDdl/NoInternetMenu/Panel/YesBtn"));
        h->Step(0.3);
        EXPECT_EQ(Popups()->Type(), MenuType::None) << atRunStart;
        EXPECT_EQ(Scene()->Type(), atRunStart ? MenuType::GameOver : MenuType::Main) << atRunStart;
    }
    // Opened directly this time, to check that "No" closes the dialog too.
    Popups()->OpenMenu(MenuType::NoInternet);
    h->Step(0.4);
    ASSERT_TRUE(h->Tap("MenuControllerDdl/NoInternetMenu/Panel/NoBtn"));
    h->Step(0.3);
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

// Each dialog drawn; TORVANE_KEEP_SCREENSHOTS keeps the PNGs in the temporary folder.
TEST_F(SystemDialogsTest, DialogsDraw) {
    harness::Config config;
    config.render = true;
    Start(config);
    Reload([](GameManager&) { GameData::set_WelcomeScreen(true); });
    h->Step(0.6, 0.1);
    // A failed ASSERT inside this lambda leaves only the lambda, so the remaining dialogs are
    // still drawn and checked.
    auto shoot = [this](const std::string& name) {
        h->Step(0.8, 0.1);
        // The process id keeps test processes running side by side from overwriting or deleting
        // each other's pictures.
        const auto png = std::filesystem::temp_directory_path() /
                         ("torvane_dialog_" + std::to_string(getpid()) + "_" + name + ".png");
        ASSERT_TRUE(h->Screenshot(png.string())) << name;
        EXPECT_GT(std::filesystem::file_size(png), 10000u) << name;
        if (!std::getenv("TORVANE_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
    };
    // Two non-Latin scripts, chosen before the menus open so that their texts are drawn in that
    // language. The picker is opened over the settings, and both are closed again before the next
    // language.
    for (SupportedLanguages language : {SupportedLanguages::Japanese, SupportedLanguages::Russian}) {
        Language::SetCurrentLanguage(language);
        Scene()->OpenMenu(MenuType::Setting);
        shoot("settings_" + std::string(LanguageName(language)));
        Popups()->OpenMenu(MenuType::Language);
        shoot("language_" + std::string(LanguageName(language)));
        Popups()->CloseMenu(true);
        Scene()->CloseMenu(true);
        h->Step(0.4, 0.1);
    }
    Language::SetCurrentLanguage(SupportedLanguages::English);
    Scene()->OpenMenu(MenuType::Exit);
    shoot("quit");
    Scene()->CloseMenu(true);
    Scene()->OpenMenu(MenuType::Welcome);
    shoot("welcome");
    Scene()->CloseMenu(true);
    Popups()->OpenMenu(MenuType::NoInternet);
    shoot("no_internet");
}

}  // namespace

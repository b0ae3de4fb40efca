// The statistics popup and the profile editor on the home screen: names kept in code points
// and cleaned, statistics read from the stored values, pictures unlocked by wave, apples and
// ads (each paid once, for the cell asked about), and stored choices that name no picture.
#include <gtest/gtest.h>

#include <string>

#include "core/ui/Toasty.h"
#include "home/ProfileItem.h"
#include "home/ProfileMenu.h"
#include "home/ProfileScriptable.h"
#include "home/StatsMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "tests/game/HomeFixture.h"

namespace {

constexpr const char* kStats = "MenuControllerDdl/StatsMenu/Panel";
constexpr const char* kEditor = "MenuControllerDdl/ProfileMenu/Panel";

// Counts captured lines, not occurrences: a line that holds the fragment twice adds one. Tests
// compare the number with 1 to prove that something happened once and was not repeated.
int LogLines(const std::string& fragment) {
    int n = 0;
    for (const auto& line : engine::Log::Captured()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

class ProfileTest : public HomeFixture {
protected:
    // The countdown is shortened after Start and before any ad is asked for, so that rewarded ads
    // pay within the few seconds the tests step.
    void Open(harness::Config config = {}) {
        Start(config);
        engine::services::FullScreenAdPresenter::Instance().Timing().rewardedCountdown = 0.5;
        h->Step(1);
    }
    // The home screen's profile button, then the statistics' edit button, as a player taps.
    void OpenEditor() {
        // A failed ASSERT leaves only this helper; the calling test goes on and may then fail at a
        // later line for the same reason.
        ASSERT_TRUE(h->Tap("Canvas/MainMenu/ProfileBtn"));
        ASSERT_EQ(Popups()->Type(), MenuType::Stats);
        ASSERT_TRUE(h->Tap(std::string(kStats) + "/EditBtn"));
        ASSERT_EQ(Popups()->Type(), MenuType::Profile);
        h->StepFrames(2);
    }
    static ProfileMenu* Editor() { return ProfileMenu::Instance(); }
    // The cast yields null if the menu is missing or of another class, so callers that dereference
    // the result count on the popup existing.
    static StatsMenu* Stats() { return dynamic_cast<StatsMenu*>(Popups()->GetMenu(MenuType::Stats)); }
    // Taps the cell of index in the catalogue shown.
    void TapCell(int index) {
        engine::Transform* content = Editor()->content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            auto* cell = content->GetChild(i)->gameObject()->GetComponent<ProfileItem>();
            // Inactive cells are skipped, and the cell's own index is compared rather than its
            // place among the children, since the two need not agree.
            if (cell && cell->gameObject()->activeSelf() && cell->index() == index) {
                // The click is raised on the button itself, not as a tap on the screen, so a cell
                // scrolled out of sight can be reached too.
                cell->button->onClick.Invoke();
                h->StepFrames(1);
                return;
            }
        }
        FAIL() << "no cell " << index;
    }
    bool Shown(engine::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
    // Yields an empty name for a missing image or sprite, so the comparison fails with a readable
    // message instead of a crash.
    static std::string SpriteOf(engine::Image* image) { return image && image->sprite() ? image->sprite()->name : ""; }
    std::string ToastyText() const {
        Toasty* t = Toasty::Instance();
        // The text counts only while the toast is showing, because the label may still hold the
        // words of an earlier one.
        return t && t->isShowing && t->messageTransform ? t->messageTransform->text() : "";
    }
};

TEST(ProfileName, KeepsCodePointsAndDropsControlsInvisibleMarksAndOuterBlanks) {
    // Some literals are split after a hex escape because the next letter is itself a hex digit:
    // unsplit, "\x01cd" would be read as one longer escape. The last row holds a byte that is not
    // valid UTF-8, which is dropped while its neighbours stay.
    const struct {
        const char* in;
        const char* out;
    } table[] = {
        {"Anna", "Anna"},
        {"ab\x01" "cd\x7f", "abcd"},
        {"\t\tab\n", "ab"},
        {"  Zoë  ", "Zoë"},
        {"\xe2\x80\xae" "abcd", "abcd"},           // right-to-left override
        {"a\xc2\x85" "b", "ab"},                   // a C1 control
        {"日本語の名前", "日本語の名前"},
        {"bad\xff" "byte", "badbyte"},
    };
    for (const auto& c : table) EXPECT_EQ(ProfileMenu::CleanName(c.in), c.out) << c.in;
}

// The limits apply to the cleaned name. "  ab  " has six characters but only two after trimming,
// and the row with two control characters is left with three, so both are refused.
TEST_F(ProfileTest, NamesAreCountedInCodePointsFourToFifteen) {
    Open();
    OpenEditor();
    GameData::set_PlayerName("Player1234");
    const struct {
        std::string typed;
        std::string stored;  // empty: refused, the old name stays
    } table[] = {
        {"abc", ""},
        {"Anna", "Anna"},
        {"日本語日本語日本語日本語日本語", "日本語日本語日本語日本語日本語"},  // 15 code points, 45 bytes
        {"Ωmega", "Ωmega"},
        {"  ab  ", ""},
        {"ab\x02\x03" "c", ""},
        {"0123456789abcdefgh", ""},  // 18 code points given at once
    };
    for (const auto& c : table) {
        // Restored for each row, so a refused name is compared with a known old one and not with
        // what the row before has saved.
        GameData::set_PlayerName("Player1234");
        // Submitted directly, past the input field and its limit of 15. That is how 18 code points
        // can arrive at once; they are refused, not cut.
        Editor()->OnSubmit(c.typed);
        EXPECT_EQ(GameData::PlayerName(), c.stored.empty() ? "Player1234" : c.stored) << c.typed;
    }
    h->StepFrames(2);
    EXPECT_EQ(ToastyText(), ProfileMenu::kNameToast);

    // Typed into the field: it keeps 15 code points of 16 and the statistics follow the save.
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/NameInput"));
    // The 20 backspaces are more than the ten characters of "Player1234", so the field is empty
    // before typing. Of the 16 letters the last, Ø, finds no room, and the newline submits the
    // rest.
    h->Type(std::string(20, '\b') + "ÄÖÜäöüßÄÖÜäöüßÆØ\n");
    EXPECT_EQ(GameData::PlayerName(), "ÄÖÜäöüßÄÖÜäöüßÆ");
    // The statistics lie open beneath the editor and have to follow the save without being
    // reopened.
    EXPECT_EQ(Stats()->playNameTxt->text(), "ÄÖÜäöüßÄÖÜäöüßÆ");
}

TEST_F(ProfileTest, StatisticsShowTheStoredValuesAndTheDateAsStored) {
    Open();
    GameData::set_Wave(7);
    GameData::set_PlayDate("2026-01-05");
    GameManager::set_TotalHit(345);
    GameData::set_BossDefeat(4);
    GameData::set_TotalFirstTryWins(2);
    GameData::set_PlayerName("Knifer");
    // West of Greenwich a midnight taken to local time would fall on the day before.
    engine::Clock::SetLocalOffset(engine::TimeSpan::FromHours(-8));
    // With the offset of -8 hours, midnight of 5 January moved to local time would be 16:00 on the
    // 4th and show the wrong day. The stored date must therefore be shown without any conversion.
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/ProfileBtn"));
    StatsMenu* stats = Stats();
    EXPECT_EQ(stats->levelTxt->text(), "7");
    // Day, month and year in this order and without leading zeros: 2026-01-05 becomes 5/1/2026.
    EXPECT_EQ(stats->dateTxt->text(), "5/1/2026");
    EXPECT_EQ(stats->totalHitTxt->text(), "345");
    EXPECT_EQ(stats->bossDefeatTxt->text(), "4");
    EXPECT_EQ(stats->firstTry->text(), "2");
    EXPECT_EQ(stats->playNameTxt->text(), "Knifer");
    // The offset belongs to the clock, not to this test's objects, so it is put back for whatever
    // runs afterwards.
    engine::Clock::SetLocalOffset(engine::TimeSpan::Zero());

    // Month 13 and day 40 do not exist: the result is an empty text and a single log line, not a
    // date rolled over into the next year.
    EXPECT_EQ(StatsMenu::FormatPlayDate("2026-13-40"), "");
    EXPECT_EQ(LogLines("is not a date"), 1);
    ASSERT_TRUE(h->Tap(std::string(kStats) + "/CloseBtn"));
    EXPECT_EQ(Popups()->Type(), MenuType::None);
}

TEST_F(ProfileTest, ALevelFrameUnlocksTheFirstTimeItsTabOpensAtItsWave) {
    Open();
    const std::string key = ProfileScriptable::UnlockKey(ProfileType::Frame, 4);  // Level 10
    // One below the frame's wave, to show that the limit is not reached early: opening the tab
    // must not write the key.
    GameData::set_Wave(9);
    OpenEditor();
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/Tabs/FrameBtn"));
    EXPECT_EQ(Editor()->selectedProfileType(), ProfileType::Frame);
    EXPECT_FALSE(h->HasKey(key));
    TapCell(4);
    EXPECT_TRUE(Shown(Editor()->infoText.get()));
    EXPECT_EQ(Editor()->infoText->text(), "Unlock at wave 10");
    EXPECT_FALSE(Shown(Editor()->saveBtn.get()));

    GameData::set_Wave(10);
    // The tab is opened again because that is when level pictures are checked against the wave.
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/Tabs/FrameBtn"));
    EXPECT_EQ(h->GetInt(key), 1);
    TapCell(4);
    EXPECT_TRUE(Shown(Editor()->saveBtn.get()));
    EXPECT_EQ(Editor()->saveTxt->text(), "Save");
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/SaveBtn"));
    // Unlocking and choosing are separate steps: the frame was unlocked when the tab opened, but
    // it is selected only by the save button.
    EXPECT_EQ(GameData::SelectedFrame(), 4);
    EXPECT_EQ(Editor()->saveTxt->text(), "Selected");
    // One save has to reach the home screen and the statistics popup beneath the editor.
    EXPECT_EQ(SpriteOf(Home()->frame.get()), "profile/frame_4");
    EXPECT_EQ(SpriteOf(Stats()->frame.get()), "profile/frame_4");
}

TEST_F(ProfileTest, ACurrencyAvatarCostsItsPriceOrOpensTheAppleShop) {
    Open();
    OpenEditor();
    // Read from the catalogue, so the test holds for whatever price is set there. One apple less
    // is the closest case that must be refused.
    const int price = Editor()->profileData->avatar[3].count;
    GameManager::set_Apple(price - 1);
    TapCell(3);
    EXPECT_TRUE(Shown(Editor()->currencyBtn.get()));
    EXPECT_EQ(Editor()->currencyTxt->text(), std::to_string(price));
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/CurrencyBtn"));
    EXPECT_EQ(Popups()->Type(), MenuType::AppleShop);
    EXPECT_EQ(GameManager::Apple(), price - 1);
    Popups()->CloseMenu(true);
    h->Step(0.5);

    GameManager::set_Apple(price);
    // Tapped without choosing the cell again: the editor has to keep cell 3 as the current one
    // while the shop is open above it.
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/CurrencyBtn"));
    EXPECT_EQ(GameManager::Apple(), 0);
    // The purchase only unlocks the picture; SelectedAvatar changes with the save that follows.
    EXPECT_TRUE(ProfileScriptable::IsUnlocked(ProfileType::Avatar, 3));
    EXPECT_FALSE(Shown(Editor()->currencyBtn.get()));
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/SaveBtn"));
    EXPECT_EQ(GameData::SelectedAvatar(), 3);
    EXPECT_EQ(SpriteOf(Home()->avatar.get()), "profile/avatar_3");
}

TEST_F(ProfileTest, AnAdUnlocksTheCellAskedAboutOncePendingRequestAtATime) {
    Open();
    OpenEditor();
    ProfileMenu* editor = Editor();
    TapCell(4);  // Ad
    ASSERT_TRUE(Shown(editor->adBtn.get()));
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/AdBtn"));
    EXPECT_TRUE(editor->adPending());
    // Another Ad picture becomes current before the ad pays: the one asked about is paid.
    editor->Selected(editor->profileData->avatar[7], 7);
    // A second request while the first is pending has to be ignored. Otherwise picture 7 would be
    // unlocked too, or picture 4 be paid twice.
    editor->AdBtn();
    ASSERT_TRUE(h->StepUntil([] { return ProfileScriptable::IsUnlocked(ProfileType::Avatar, 4); }, 10));
    // Time for a second, wrong payment to arrive; without it the checks below could pass too
    // early.
    h->Step(3);
    EXPECT_FALSE(ProfileScriptable::IsUnlocked(ProfileType::Avatar, 7));
    EXPECT_EQ(LogLines("Avatar 4 is unlocked"), 1);
    EXPECT_FALSE(editor->adPending());

    // Closed before the ad paid (the waiting overlay keeps taps away, so not by the player):
    // nothing is unlocked.
    TapCell(11);
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/AdBtn"));
    Popups()->CloseMenu(true);
    // Long enough for the ad to end. The close must have withdrawn the request, so a late reward
    // finds nothing to unlock.
    h->Step(10);
    EXPECT_FALSE(ProfileScriptable::IsUnlocked(ProfileType::Avatar, 11));
}

TEST_F(ProfileTest, StoredChoicesThatNameNoPictureShowTheFirstAndStayStored) {
    Open();
    // One value lies beyond the end of the catalogue and one below zero, so both bounds of the
    // lookup are tried.
    GameData::set_SelectedAvatar(99);
    GameData::set_SelectedFrame(-3);
    // The home screen is loaded anew so that it has to resolve the stored numbers itself.
    Reload();
    h->Step(1);
    EXPECT_EQ(SpriteOf(Home()->avatar.get()), "profile/avatar_0");
    EXPECT_EQ(SpriteOf(Home()->frame.get()), "profile/frame_0");
    OpenEditor();
    EXPECT_EQ(LogLines("The stored Avatar 99 names none"), 1);
    EXPECT_EQ(Editor()->currentIndex(), 0);
    // Picture 0 is only shown in place of the missing one. Were it treated as chosen, the button
    // would say "Selected" and the player could not save it.
    EXPECT_EQ(Editor()->saveTxt->text(), "Save");  // the stored choice is not this picture
    EXPECT_EQ(GameData::SelectedAvatar(), 99);
    EXPECT_EQ(GameData::SelectedFrame(), -3);
}

TEST_F(ProfileTest, TheBackKeyClosesTheEditorThenTheStatisticsNotTheHomeScreen) {
    Open();
    OpenEditor();
    h->PressBack();
    EXPECT_EQ(Popups()->Type(), MenuType::Stats);
    // Lets the editor finish closing, so that the second press meets the statistics as the top
    // popup.
    h->Step(0.5);
    h->PressBack();
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_EQ(Scene()->Type(), MenuType::Main);
}

TEST(ProfileCatalogue, RefusesWhatCannotBeShownAndKeepsGoodPictures) {
    // A list at the top level is refused, and so is a table without any avatar, even if its frames
    // are good: both catalogues need at least one picture.
    EXPECT_EQ(ProfileScriptable::FromJson("[]"), nullptr);
    EXPECT_EQ(ProfileScriptable::FromJson(R"({"avatar": [], "frames": [{"sprite": "f"}]})"), nullptr);
    const auto asset = ProfileScriptable::FromJson(
        R"({"avatar": [{"sprite": "a", "unlockType": 7}, {"sprite": "b", "unlockType": 0, "count": 50},
                       {"sprite": "c", "count": -1}],
            "frames": [{"sprite": "f"}]})");
    ASSERT_NE(asset, nullptr);
    // Of three avatars only "b" remains: the first has an unlock type of 7, which is not accepted,
    // and the third a negative count. Bad entries are dropped one by one without refusing the
    // table.
    ASSERT_EQ(asset->avatar.size(), 1u);
    EXPECT_EQ(asset->avatar[0].spriteName, "b");
    EXPECT_EQ(asset->avatar[0].unlockType, ProfileUnlockType::Currency);
    // Indices count the pictures that were kept, so "b" is number 0 and 1 names nothing, although
    // it was second in the text.
    EXPECT_EQ(asset->Find(ProfileType::Avatar, 1), nullptr);
    // The key is what stores an unlock. Changing its form would leave every picture unlocked under
    // the old keys locked again.
    EXPECT_EQ(ProfileScriptable::UnlockKey(ProfileType::Frame, 3), "Player_Frame_3");
}

TEST_F(ProfileTest, Screenshots) {
    harness::Config config;
    config.render = true;
    Open(config);
    // Wave 12 is past the 10 that frame 4 asks for, so the frames tab shows that level picture
    // unlocked.
    GameData::set_Wave(12);
    ASSERT_TRUE(h->Tap("Canvas/MainMenu/ProfileBtn"));
    h->Step(1, 0.1);
    // The test checks that the pictures can be taken and not what they show; they go to the test's
    // temporary directory to be looked at by eye.
    ASSERT_TRUE(h->Screenshot(testing::TempDir() + "torvane_stats.png"));
    ASSERT_TRUE(h->Tap(std::string(kStats) + "/EditBtn"));
    h->Step(1, 0.1);
    TapCell(4);
    ASSERT_TRUE(h->Screenshot(testing::TempDir() + "torvane_profile_avatars.png"));
    ASSERT_TRUE(h->Tap(std::string(kEditor) + "/Tabs/FrameBtn"));
    h->Step(0.5, 0.1);
    TapCell(5);
    ASSERT_TRUE(h->Screenshot(testing::TempDir() + "torvane_profile_frames.png"));
}

}  // namespace

// The rating prompt in the running game: the star table, the feedback form opening and
// collapsing, the reset on reopening, what closing and rating store, the feedback mail and
// the kept text when no mail app takes it.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/localization/Language.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/android/Intents.h"
#include "platform/services/url/UrlOpener.h"
#include "services/ServiceSettings.h"
#include "services/rating/RateUsMenu.h"
#include "tests/game/ServiceScreens.h"

namespace {

// Shown takes the full path from here, whereas TapIn adds this prefix and "/Panel/" itself.
constexpr const char* kMenu = "MenuControllerDdl/RateUsMenu";

// Every test calls Start before Open, since Open steps the running game and looks the menu up in
// it.
class RatingPromptTest : public ServiceScreens {
protected:
    // Sets the flag to true first, so a later false proves that closing or rating cleared it. The
    // menu is handed over through the field because ASSERT_NE needs a function that returns void.
    void Open() {
        GameData::set_IsRatingShow(true);
        Popups()->OpenMenu(MenuType::RateUs);
        game->StepFrames(2);
        menu = dynamic_cast<RateUsMenu*>(Popups()->GetMenu(MenuType::RateUs));
        ASSERT_NE(menu, nullptr);
    }
    bool TapIn(const std::string& path) { return game->Tap(std::string(kMenu) + "/Panel/" + path); }
    // A star counts as lit when its first child is active; each true adds 1.
    int LitStars() const {
        int lit = 0;
        for (const auto& star : menu->stars) lit += star->transform()->GetChild(0)->gameObject()->activeSelf();
        return lit;
    }
    // Gives an empty string while there is no toast or no label, so it can be polled before the
    // first toast appears.
    static std::string ToastText() {
        Toast* toast = Toast::Instance();
        return toast && toast->messageTransform ? toast->messageTransform->text() : std::string();
    }

    // Null until Open has run; the test does not own it.
    RateUsMenu* menu = nullptr;
};

TEST_F(RatingPromptTest, EachStarSetsItsWordsFaceAndButtons) {
    Start();
    Open();
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(menu->feedBackBtn->interactable());
    EXPECT_FALSE(Shown(std::string(kMenu) + "/Panel/BottomUI/RateUsBtn"));
    struct Case {
        int star;
        WordIDs title;
        WordIDs description;
    };
    // Stars are numbered from 0, so 4 is the fifth. Each has its own title, but the first three
    // share one description.
    const Case cases[] = {{0, WordIDs::RateUsTitle1ID, WordIDs::RateUsDis1ID}, {1, WordIDs::RateUsTitle2ID, WordIDs::RateUsDis1ID},
                          {2, WordIDs::RateUsTitle3ID, WordIDs::RateUsDis1ID}, {3, WordIDs::RateUsTitle4ID, WordIDs::RateUsDis2ID},
                          {4, WordIDs::RateUsTitle5ID, WordIDs::RateUsDis3ID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        ASSERT_TRUE(TapIn("Stars/Star" + std::to_string(c.star)));
        // Tapping a star also lights those before it: Star2 lights three. The cases run in one
        // open prompt, so each must also replace what the one before it set.
        EXPECT_EQ(LitStars(), c.star + 1);
        EXPECT_EQ(menu->title->wordID, c.title);
        EXPECT_EQ(menu->description->wordID, c.description);
        EXPECT_EQ(menu->emojiImage->sprite()->name, "emoji/" + std::to_string(c.star));
        EXPECT_TRUE(Shown(std::string(kMenu) + "/Panel/MainTitle"));
        EXPECT_FALSE(Shown(std::string(kMenu) + "/Panel/DefaultTitle"));
        // Just one of the two buttons shows: rating for the fifth star, feedback for the other
        // four.
        EXPECT_EQ(Shown(std::string(kMenu) + "/Panel/BottomUI/RateUsBtn"), c.star == 4);
        EXPECT_EQ(Shown(std::string(kMenu) + "/Panel/BottomUI/FeedbackBtn"), c.star < 4);
        EXPECT_TRUE(menu->feedBackBtn->interactable());
    }
}

TEST_F(RatingPromptTest, TheFormOpensCollapsesOnFiveStarsAndAReopenedPromptStartsAfresh) {
    Start();
    Open();
    ASSERT_TRUE(TapIn("Stars/Star1"));
    ASSERT_TRUE(TapIn("BottomUI/FeedbackBtn"));
    // The height is animated, so it is compared only after a second has passed.
    game->Step(1);
    EXPECT_TRUE(menu->isFormOpen());
    EXPECT_FALSE(Shown(std::string(kMenu) + "/Panel/BottomUI"));
    EXPECT_FLOAT_EQ(menu->content->sizeDelta().y, menu->endValue);

    ASSERT_TRUE(TapIn("Stars/Star4"));
    // The form counts as closed right after the tap, with no step in between; only the height
    // needs the second that follows.
    EXPECT_FALSE(menu->isFormOpen());
    EXPECT_TRUE(Shown(std::string(kMenu) + "/Panel/BottomUI/RateUsBtn"));
    game->Step(1);
    EXPECT_FLOAT_EQ(menu->content->sizeDelta().y, menu->startValue);

    // Opens the form once more, so that the prompt is closed with three lit stars and a
    // full-height form for the reopening to undo.
    ASSERT_TRUE(TapIn("Stars/Star2"));
    ASSERT_TRUE(TapIn("BottomUI/FeedbackBtn"));
    game->Step(1);
    ASSERT_TRUE(menu->isFormOpen());
    ASSERT_TRUE(TapIn("CloseBtn"));
    // Closing ends this showing but does not count as a rating, so the submit flag stays false.
    EXPECT_FALSE(GameData::IsRatingShow());
    EXPECT_FALSE(GameData::IsRatingSubmit());
    Open();
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(menu->isFormOpen());
    EXPECT_TRUE(Shown(std::string(kMenu) + "/Panel/DefaultTitle"));
    // Open steps only two frames, so the height must be reset at once and not animated back.
    EXPECT_FLOAT_EQ(menu->content->sizeDelta().y, menu->startValue);
    game->PressBack();
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_FALSE(GameData::IsRatingShow()) << "the back key clears it too";
}

TEST_F(RatingPromptTest, FiveStarsOpenTheStorePageAndEndThePrompts) {
    Start();
    Open();
    ASSERT_TRUE(TapIn("Stars/Star4"));
    ASSERT_TRUE(TapIn("BottomUI/RateUsBtn"));
    EXPECT_TRUE(GameData::IsRatingSubmit());
    EXPECT_FALSE(GameData::IsRatingShow());
    const auto& opened = engine::services::UrlOpener::Instance().Opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.halden.torvane");
}

TEST_F(RatingPromptTest, FeedbackGoesOutAsAMailAndIsKeptWhenNoMailAppTakesIt) {
    Start();
    Open();
    ASSERT_TRUE(TapIn("Stars/Star0"));
    ASSERT_TRUE(TapIn("BottomUI/FeedbackBtn"));
    game->Step(1);
    // The field is still empty here: the player is asked for a few words and no mail is made.
    ASSERT_TRUE(TapIn("SendFeedbackUI/SendFeedbackBtn"));
    game->StepFrames(2);
    EXPECT_EQ(ToastText(), Language::GetText(WordIDs::EnterFewWordsID));
    EXPECT_TRUE(engine::services::Intents::Instance().Sent().empty());

    // No recipient: the mail cannot go out, so the text stays and the prompt stays open.
    const ServiceSettings shipped = ServiceSettings::Get();
    // Works on a copy with only the recipient blanked; the shipped settings are put back for the
    // second attempt.
    ServiceSettings noMail = shipped;
    noMail.feedbackEmail = "";
    ServiceSettings::Set(noMail);
    // Holds spaces, an ampersand, a percent sign and angle brackets, which the mail body must keep
    // as typed and the address must encode.
    menu->feedBackTxt->set_text("abc & 100% <b>");
    ASSERT_TRUE(TapIn("SendFeedbackUI/SendFeedbackBtn"));
    EXPECT_TRUE(game->StepUntil([] { return ToastText() == Language::GetText(WordIDs::TryAgainlaterID); }, 5));
    EXPECT_EQ(menu->feedBackTxt->text(), "abc & 100% <b>");
    EXPECT_EQ(Popups()->Type(), MenuType::RateUs);

    ServiceSettings::Set(shipped);
    // Nothing is typed again: this attempt sends the text that the failed one left in the field.
    ASSERT_TRUE(TapIn("SendFeedbackUI/SendFeedbackBtn"));
    const auto& sent = engine::services::Intents::Instance().Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().subject, "Torvane Feedback");
    EXPECT_EQ(sent.back().to, std::vector<std::string>{"feedback@halden.games"});
    // rfind with position 0 matches only at the very start, so the version text that follows is
    // free to change.
    EXPECT_EQ(sent.back().body.rfind("abc & 100% <b>\n \nApp version: ", 0), 0u) << sent.back().body;
    const std::string address = engine::services::UrlOpener::Instance().Opened().back();
    // A space must become %20, not a plus sign, and the percent sign itself %25.
    EXPECT_NE(address.find("abc%20%26%20100%25%20%3Cb%3E"), std::string::npos) << address;
    EXPECT_EQ(Popups()->Type(), MenuType::None);
    EXPECT_TRUE(menu->feedBackTxt->text().empty());
}

TEST_F(RatingPromptTest, TheRatingDialogAsThePlayerSeesIt) {
    Start({}, true);
    Open();
    // A star below the fifth is needed, because the feedback button tapped later is hidden for
    // five stars.
    ASSERT_TRUE(TapIn("Stars/Star3"));
    game->Step(0.5);
    Shoot("rating_dialog");
    ASSERT_TRUE(TapIn("BottomUI/FeedbackBtn"));
    game->Step(1);
    menu->feedBackTxt->set_text("The boss on wave 5 spins too fast for me.");
    game->StepFrames(2);
    Shoot("rating_dialog_feedback");
}

}  // namespace

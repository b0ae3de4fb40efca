/*
 * Checks the two message banners and the loading overlay by stepping game time and reading what is
 * visible just before and just after each expected change. Each fixture builds a small UI tree by
 * hand under one shared canvas and fills in the component's references itself. The banner and
 * overlay fixtures derive from ToastTest, so they share its canvas and its clock. Times passed to
 * StepTo are absolute and must not go backwards within a test. A message's text waits its turn in
 * a queue, while the overlay runs a single countdown that a stop or a new start ends early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/Language.h"
#include "core/ui/LoadingPanel.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "core/ui/Toasty.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/game/LocalizationSupport.h"
#include "tests/support/GameFixture.h"

namespace {

// Holds the canvas and the clock used by the derived fixtures. The plain pointers refer to engine
// objects that the fixture does not delete itself.
class ToastTest : public GameFixture {
protected:
    // Fixes the device language so that the texts do not depend on the machine. The setting is
    // static and outlives the fixture, which is why the destructor resets it.
    ToastTest() {
        engine::Device::SetSystemLanguage(engine::SystemLanguage::English);
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~ToastTest() override { engine::Device::Reset(); }

    // Toast -> Panel (hidden) -> Background (image) -> Message (label).
    Toast* MakeToast() {
        engine::GameObject* root = engine::GameObject::CreateUI("Toast", canvas->transform());
        auto* toast = root->AddComponent<Toast>();
        engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
        engine::GameObject* background = engine::GameObject::CreateUI("Background", panel->transform());
        background->AddComponent<engine::Image>();
        engine::GameObject* message = engine::GameObject::CreateUI("Message", background->transform());
        toast->backgroundTransform = engine::Ref<engine::RectTransform>(Rect(background));
        toast->messageTransform = engine::Ref<engine::Text>(message->AddComponent<engine::Text>());
        toast->messageTransform->set_fontSize(40);
        // The panel is hidden last, when the tree is complete; the root stays active so that the
        // component on it can run.
        panel->SetActive(false);
        // Remembers only the latest banner. After a second MakeToast, Shown reads the second panel
        // whichever banner it is given.
        toastPanel = panel;
        return toast;
    }

    // Objects made with CreateUI carry a RectTransform; for an object with a plain transform the
    // cast gives null.
    static engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }

    // What the banner shows now: its text while visible, else "".
    std::string Shown(Toast* toast) const {
        // The panel is checked first because the label can still hold the last message after the
        // banner has hidden.
        return toastPanel->activeSelf() ? toast->messageTransform->text() : std::string();
    }

    // Steps to the absolute time `t` since the fixture started.
    void StepTo(double t) {
        // Steps only the difference: going from 1.4 to 1.6 advances 0.2 s. Time stepped in another
        // way, such as StepFrames, is not added to elapsed and would shift later samples.
        Step(t - elapsed);
        elapsed = t;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* toastPanel = nullptr;
    double elapsed = 0;
};

TEST_F(ToastTest, QueuedMessagesShowInOrderEachForItsTimeWithOneSecondBetween) {
    Toast* toast = MakeToast();
    // All three are queued at time 0. Each takes 1.5 s plus a 1-s gap, so the starts are 2.5 s
    // apart: 0, 2.5 and 5.
    toast->ShowMessage("first", 1.5f);
    toast->ShowMessage("second", 1.5f);
    toast->ShowMessage("third", 1.5f);

    struct Sample {
        double at;
        const char* shown;
    };
    // Shown 0-1.5, hiding 1.5-2.5, next 2.5-4.0, hiding 4.0-5.0, last 5.0-6.5.
    const Sample samples[] = {{0.1, "first"}, {1.4, "first"},  {1.6, ""},      {2.4, ""},      {2.6, "second"},
                              {3.9, "second"}, {4.1, ""},      {5.1, "third"}, {6.4, "third"}, {6.6, ""},
                              {9.0, ""}};
    // The samples must be in rising order, since time cannot be stepped back. They lie 0.1 s or
    // more from each change, which leaves room for frame steps.
    for (const Sample& s : samples) {
        StepTo(s.at);
        EXPECT_EQ(Shown(toast), s.shown) << "at " << s.at << " s";
    }
    // The last message ends at 6.5 s and its gap at 7.5 s, so by 9 s the banner must be idle with
    // nothing left in the queue.
    EXPECT_FALSE(toast->isShowing);
    EXPECT_TRUE(toast->_queue.empty());
}

TEST_F(ToastTest, TheBackgroundFitsTheTextOneFrameLater) {
    Toast* toast = MakeToast();
    toast->ShowMessage("A longer line of text", 1.5f);
    // The width is set one frame after the text, so checking right after ShowMessage would be too
    // early.
    StepFrames(2);
    EXPECT_FLOAT_EQ(toast->backgroundTransform->sizeDelta().x, toast->messageTransform->preferredWidth() + 30);
    // Rules out an empty label: with a preferred width of 0 the check above would pass at exactly
    // 30.
    EXPECT_GT(toast->backgroundTransform->sizeDelta().x, 30);
}

TEST_F(ToastTest, WordsAreShownInTheCurrentLanguageWithTheirNumbers) {
    // The expected strings come from the same table, so it has to be loaded before any message is
    // shown.
    ASSERT_TRUE(LoadLocalization(eng)->isReady());
    Toast* toast = MakeToast();
    toast->ShowMessage(WordIDs::TryAgainlaterID);
    toast->ShowMessage(WordIDs::UnlockAtWaveID, {"12"});
    StepTo(0.1);
    EXPECT_EQ(Shown(toast), Language::GetText(WordIDs::TryAgainlaterID));
    // Both sides of the check above come from GetText, so two empty strings would match; this
    // makes sure there is a real text.
    EXPECT_FALSE(Shown(toast).empty());
    // Neither call gives a duration. With 1.5 s and the 1-s gap the second message starts at 2.5
    // s, just before this sample.
    StepTo(2.6);
    EXPECT_EQ(Shown(toast), Language::GetText(WordIDs::UnlockAtWaveID, {"12"}));
    // Shows that the argument really reached the text, which comparing two GetText results cannot
    // prove.
    EXPECT_NE(Shown(toast).find("12"), std::string::npos);
}

TEST_F(ToastTest, TheFirstBannerIsTheInstanceAndServesTheStaticShow) {
    Toast* first = MakeToast();
    // A second copy must not replace the first as the instance, but it has to exist so that it can
    // take over below.
    MakeToast();
    EXPECT_EQ(Toast::Instance(), first);
    Toast::Show(WordIDs::CheckInternetID);
    EXPECT_TRUE(first->isShowing);

    // Destroys at once, not at the end of the frame, so the next call already has to find the
    // other copy. From here on the old pointer is only compared, not followed.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_NE(Toast::Instance(), nullptr);  // the other copy takes over
    EXPECT_NE(Toast::Instance(), first);
}

TEST_F(ToastTest, HidingTheBannerMidMessageDoesNotJamTheQueue) {
    Toast* toast = MakeToast();
    toast->ShowMessage("cut short", 1.5f);
    toast->ShowMessage("next", 1.5f);
    StepTo(0.5);
    // Switched off 0.5 s into a 1.5-s message, before the banner can finish it in the normal way.
    toast->gameObject()->SetActive(false);
    StepTo(1.0);
    toast->gameObject()->SetActive(true);
    StepTo(1.1);
    // Only 0.1 s after coming back the next message is up. The interrupted one is not resumed, and
    // its remaining time and gap are not waited for.
    EXPECT_EQ(Shown(toast), "next");
}

class ToastyTest : public ToastTest {
protected:
    // Builds the same tree as MakeToast, plus the sprites and the two position marks. Each call
    // replaces the remembered panel and image.
    Toasty* MakeToasty() {
        engine::GameObject* root = engine::GameObject::CreateUI("Toasty", canvas->transform());
        auto* toasty = root->AddComponent<Toasty>();
        engine::GameObject* panel = engine::GameObject::CreateUI("Panel", root->transform());
        engine::GameObject* background = engine::GameObject::CreateUI("Background", panel->transform());
        bgImage = background->AddComponent<engine::Image>();
        engine::GameObject* message = engine::GameObject::CreateUI("Message", background->transform());
        toasty->backgroundTransform = engine::Ref<engine::RectTransform>(Rect(background));
        toasty->messageTransform = engine::Ref<engine::Text>(message->AddComponent<engine::Text>());
        // Empty sprites are enough, because the tests compare which object was picked and not its
        // picture. Red is expected at index 1 and Green at index 2.
        for (int i = 0; i < 3; ++i) toasty->sprites.push_back(std::make_shared<engine::Sprite>());
        engine::GameObject* bottom = engine::GameObject::CreateUI("Bottom", root->transform());
        // The marks differ in height, -600 and 0, so the panel's y alone tells which of them was
        // used.
        Rect(bottom)->set_localPosition({0, -600, 0});
        engine::GameObject* center = engine::GameObject::CreateUI("Center", root->transform());
        Rect(center)->set_localPosition({0, 0, 0});
        toasty->bottomPos = engine::Ref<engine::RectTransform>(Rect(bottom));
        toasty->centerPos = engine::Ref<engine::RectTransform>(Rect(center));
        panel->SetActive(false);
        toastyPanel = panel;
        return toasty;
    }

    engine::GameObject* toastyPanel = nullptr;
    engine::Image* bgImage = nullptr;
};

TEST_F(ToastyTest, ALaterMessageMovesTheVisibleBannerAtOnceAndShowsAfterTheFirst) {
    Toasty* toasty = MakeToasty();
    toasty->ShowMessage("at the bottom", 1.5f, ToastyImage::Red);
    StepTo(0.5);
    EXPECT_FLOAT_EQ(toastyPanel->transform()->localPosition().y, -600);
    EXPECT_EQ(bgImage->sprite(), toasty->sprites[1]);

    // The position takes effect in the call itself, while the text waits in the queue. No time is
    // stepped before the two checks, so the first message is still showing, now in the centre.
    toasty->ShowMessageCenter("in the centre", 1.5f, ToastyImage::Green);
    EXPECT_FLOAT_EQ(toastyPanel->transform()->localPosition().y, 0);
    EXPECT_EQ(toasty->messageTransform->text(), "at the bottom");

    // The first message ends at 1.5 s and the gap at 2.5 s, so by now the second has its own text
    // and sprite.
    StepTo(2.6);
    EXPECT_TRUE(toastyPanel->activeSelf());
    EXPECT_EQ(toasty->messageTransform->text(), "in the centre");
    EXPECT_EQ(bgImage->sprite(), toasty->sprites[2]);
}

TEST_F(ToastyTest, AnAnchoredMessageTakesOnlyTheAnchorsHeight) {
    Toasty* toasty = MakeToasty();
    auto* panel = Rect(toastyPanel);
    // All four coordinates differ, so a swapped or wrongly copied one shows up. The result must be
    // x 120 from the panel and y 250 from the anchor.
    panel->set_anchoredPosition({120, 40});
    engine::GameObject* anchor = engine::GameObject::CreateUI("Anchor", canvas->transform());
    Rect(anchor)->set_anchoredPosition({-300, 250});
    toasty->ShowMessage(Rect(anchor), "beside it", 1.5f, ToastyImage::None);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 120);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 250);
}

class LoadingPanelTest : public ToastTest {
protected:
    // Both overlays start hidden under an active root. The tip object gets its Text before the
    // TextPro that writes to it.
    LoadingPanel* MakePanel() {
        engine::GameObject* root = engine::GameObject::CreateUI("LoadingPanel", canvas->transform());
        auto* panel = root->AddComponent<LoadingPanel>();
        engine::GameObject* loading = engine::GameObject::CreateUI("Loading", root->transform());
        engine::GameObject* loadingBreak = engine::GameObject::CreateUI("LoadingBreak", root->transform());
        engine::GameObject* tip = engine::GameObject::CreateUI("Tip", loadingBreak->transform());
        tip->AddComponent<engine::Text>();
        panel->loading = engine::Ref<engine::GameObject>(loading);
        panel->loadingBreak = engine::Ref<engine::GameObject>(loadingBreak);
        panel->loadingBreakTxt = engine::Ref<TextPro>(tip->AddComponent<TextPro>());
        // The break test accepts exactly these three words, so a change here needs the same change
        // there.
        panel->wordIDs = {WordIDs::QuickBreakID, WordIDs::ADBreakID, WordIDs::ShortBreakID};
        loading->SetActive(false);
        loadingBreak->SetActive(false);
        return panel;
    }
};

TEST_F(LoadingPanelTest, WithoutAStopTheOverlayTimesOutAfterEightSeconds) {
    Toast* toast = MakeToast();
    LoadingPanel* panel = MakePanel();
    int calls = 0;
    // With true, running into the time-out also shows a message on the banner; the later checks on
    // the toast depend on it.
    panel->StartLoading(true, [&] { ++calls; });
    EXPECT_TRUE(panel->IsLoadingShown());

    StepTo(7.9);
    EXPECT_TRUE(panel->IsLoadingShown());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(toast->isShowing);

    StepTo(8.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel->IsLoadingShown());
    EXPECT_FALSE(panel->loadingBreak->activeSelf());
    EXPECT_TRUE(toast->isShowing);
    // Once timed out, the panel reports itself inactive as well as hidden. Stepping on to 20 s
    // then proves that the callback does not run a second time.
    EXPECT_FALSE(panel->isActive());

    StepTo(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingPanelTest, AStopHidesAtOnceAndDropsTheCallback) {
    Toast* toast = MakeToast();
    LoadingPanel* panel = MakePanel();
    int calls = 0;
    panel->StartLoading(true, [&] { ++calls; });
    StepTo(2);
    panel->StopLoading(false);
    EXPECT_FALSE(panel->IsLoadingShown());
    // Well past the 8-s limit, even if it were counted from the stop at 2 s, so a countdown left
    // running would have called back by now.
    StepTo(12);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(toast->isShowing);
}

TEST_F(LoadingPanelTest, AStopWithoutARunningOverlayDoesNothing) {
    Toast* toast = MakeToast();
    LoadingPanel* panel = MakePanel();
    // Shows the overlay without starting a countdown. The stop then finds nothing to end, so the
    // overlay stays up and no message appears, although true is passed.
    panel->ActiveLoading(true);
    panel->StopLoading(true);
    EXPECT_TRUE(panel->IsLoadingShown());
    StepTo(0.1);
    EXPECT_FALSE(toast->isShowing);
}

TEST_F(LoadingPanelTest, ASecondStartReplacesTheFirstTimeOut) {
    LoadingPanel* panel = MakePanel();
    int first = 0;
    int second = 0;
    panel->StartLoading(false, [&] { ++first; });
    StepTo(5);
    // Restarts the countdown at 5 s, so the end moves from 8 s to 13 s. The first callback is
    // dropped, not run early or late.
    panel->StartLoading(false, [&] { ++second; });

    StepTo(8.5);  // the first start's 8 s have passed
    EXPECT_TRUE(panel->IsLoadingShown());
    EXPECT_EQ(first, 0);

    StepTo(13.1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(panel->IsLoadingShown());
    StepTo(20);
    EXPECT_EQ(first, 0);
}

TEST_F(LoadingPanelTest, ACallbackThatStartsAgainKeepsTheOverlayShown) {
    LoadingPanel* panel = MakePanel();
    // The callback starts a new run from inside the time-out. If the panel hid itself after
    // calling back, it would also hide the overlay that was just started.
    panel->StartLoading(false, [panel] { panel->StartLoading(false); });
    StepTo(8.1);
    EXPECT_TRUE(panel->IsLoadingShown());
    EXPECT_TRUE(panel->isActive());
}

TEST_F(LoadingPanelTest, TheBreakShowsATipForThreeSeconds) {
    ASSERT_TRUE(LoadLocalization(eng)->isReady());
    LoadingPanel* panel = MakePanel();
    int calls = 0;
    panel->StartLoadingBreak(false, [&] { ++calls; });
    EXPECT_TRUE(panel->loadingBreak->activeSelf());
    // IsLoadingShown covers only the waiting overlay, so it stays false while the break is
    // showing.
    EXPECT_FALSE(panel->IsLoadingShown());
    // The test does not control which tip is picked, so it accepts any of the three and then
    // compares the label with the text for that same word.
    const WordIDs tip = panel->loadingBreakTxt->wordID;
    EXPECT_TRUE(tip == WordIDs::QuickBreakID || tip == WordIDs::ADBreakID || tip == WordIDs::ShortBreakID);
    EXPECT_EQ(panel->loadingBreakTxt->label()->text(), Language::GetText(tip));

    StepTo(2.9);
    EXPECT_EQ(calls, 0);
    StepTo(3.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(panel->loadingBreak->activeSelf());
}

}  // namespace

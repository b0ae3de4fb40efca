/*
 * Runs small UI components one at a time on bare objects made with CreateUI, and checks the
 * transforms, colours and flags they leave after a given stretch of game time. Where a component
 * needs its fields before its startup code runs, the test adds it inside a DeferScope block and
 * fills them there; startup then happens as the block closes. Step moves the clock, so the
 * durations passed to it decide which phase of an animation a check sees. Checks with no Step
 * before them cover what a call must do at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ui/ButtonScaler.h"
#include "core/ui/CanvasEffects.h"
#include "core/ui/CuteKnife.h"
#include "core/GameManager.h"
#include "core/utils/GeneralFunction.h"
#include "core/ui/LoopEffects.h"
#include "core/ui/SpinePlayDelay.h"
#include "core/ui/TextAnimation.h"
#include "core/ui/TweenAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/AnimationState.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class UiEffectsTest : public GameFixture {};

TEST_F(UiEffectsTest, APopUpPlayedAgainRestartsFromTheStartAndPlaysWhole) {
    engine::GameObject* root = engine::GameObject::CreateUI("Praise");
    engine::GameObject* labelObject = engine::GameObject::CreateUI("Text", root->transform());
    labelObject->transform()->set_localPosition({0, 100, 0});
    auto* label = labelObject->AddComponent<engine::Text>();
    // Declared outside the block because the pointer is used long after the deferred startup has
    // run.
    TextAnimation* animation;
    {
        engine::Engine::DeferScope scope;
        animation = root->AddComponent<TextAnimation>();
        animation->textObject = engine::Ref<engine::Text>(label);
    }
    animation->AnimateText();
    Step(0.9);  // popped in, starting to rise
    EXPECT_FLOAT_EQ(labelObject->transform()->localScale().x, 1);
    EXPECT_NE(labelObject->transform()->localPosition().y, 100);

    // The replay is asked for in mid-rise. Position and scale must be back at 100 and 0 before any
    // step, or the second run would start from wherever the first one had carried the label.
    animation->AnimateText();
    EXPECT_FLOAT_EQ(labelObject->transform()->localPosition().y, 100);
    EXPECT_FLOAT_EQ(labelObject->transform()->localScale().x, 0);

    Step(2.1);  // 0.6 pop-in + 0.8 rise + most of the 0.8 flight
    // The first run would have ended 2.2 - 0.9 = 1.3 s after the replay. A label still active at
    // 2.1 s shows that its leftover steps were dropped.
    EXPECT_TRUE(labelObject->activeSelf());
    EXPECT_GT(labelObject->transform()->localPosition().y, 130);
    // 2.1 + 0.3 = 2.4 s passes the full 2.2 s, so the label has flown from 100 to 300, faded out
    // and been switched off.
    Step(0.3);
    EXPECT_FALSE(labelObject->activeSelf());
    EXPECT_NEAR(labelObject->transform()->localPosition().y, 300, 0.5);
    EXPECT_NEAR(label->color().a, 0, 1e-4);
}

TEST_F(UiEffectsTest, APulseDisabledMidwayRestartsFromItsStartScale) {
    engine::GameObject* go = engine::GameObject::CreateUI("Pulse");
    auto* pulse = go->AddComponent<PingPongScale>();
    Step(0.3);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    // Disabling has to restore the scale itself: the next check runs without a step, and a scale
    // left in between would become the base of the next pulse.
    pulse->set_enabled(false);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    Step(0.3);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);  // nothing left running
    pulse->set_enabled(true);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    // The half second counts from the re-enable. The 0.3 s played before it must not shift the
    // pulse, which is why 1.05 is expected this closely.
    Step(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 1e-3);
}

TEST_F(UiEffectsTest, ASweepReturnsToItsStartWhenHidden) {
    engine::GameObject* go = engine::GameObject::CreateUI("Glint");
    GlintEffect* glint;
    {
        engine::Engine::DeferScope scope;
        glint = go->AddComponent<GlintEffect>();
        glint->startPos = {-300, 0};
        glint->xPos = {300, 0};
        glint->startDelay = 0.5f;
        glint->duration = 1;
        glint->delay = 2;
    }
    // After the 0.5 s start delay, 0.5 s of the 1 s sweep has run, so x lies strictly between the
    // two ends.
    Step(1.0);
    const float x = go->rectTransform()->anchoredPosition().x;
    EXPECT_GT(x, -300);
    EXPECT_LT(x, 300);
    // Hiding the whole object, not just the component, must also reset the sweep, again with no
    // step in between.
    go->SetActive(false);
    EXPECT_FLOAT_EQ(go->rectTransform()->anchoredPosition().x, -300);
}

// Needs no fixture, since MatchFor is a static calculation. Height / width is 1.78 for 1920 and
// 1.48 for 1600, which both match fully; 2400 gives 2.22, a taller screen, and gets one half.
TEST(SetCanvasMatch, TallScreensSplitTheDifference) {
    EXPECT_FLOAT_EQ(SetCanvas::MatchFor(1080, 1920), 1.0f);
    EXPECT_FLOAT_EQ(SetCanvas::MatchFor(1080, 1600), 1.0f);
    EXPECT_FLOAT_EQ(SetCanvas::MatchFor(1080, 2400), 0.5f);
}

TEST_F(UiEffectsTest, EyesFollowTheirArcsWithTheValueClamped) {
    CuteKnife* knife = engine::GameObject::CreateUI("Knife")->AddComponent<CuteKnife>();
    const Vector2 center{10, 20};
    const Vector2 start = knife->UpdateEyePositions(0, center);
    EXPECT_NEAR(start.x, 2.5f, 1e-4);
    EXPECT_NEAR(start.y, 20, 1e-4);
    const Vector2 end = knife->UpdateEyePositions(1, center);
    EXPECT_NEAR(end.x, 17.5f, 1e-4);
    const Vector2 beyond = knife->UpdateEyePositions(1.5f, center);
    EXPECT_FLOAT_EQ(beyond.x, end.x);
    EXPECT_FLOAT_EQ(beyond.y, end.y);
    const Vector2 middle = knife->UpdateEyePositions(0.5f, center);
    EXPECT_NEAR(middle.x, 10, 1e-4);
    EXPECT_NEAR(middle.y, 27.5f, 1e-4);
}

TEST_F(UiEffectsTest, PressScalingKeepsACustomRestScale) {
    engine::GameObject* plain = engine::GameObject::CreateUI("Plain");
    plain->transform()->set_localScale({2, 2, 1});
    // With customScale left alone, the rest scale is taken from the object, so its own scale has
    // to be set before the component is added.
    EXPECT_EQ(plain->AddComponent<ButtonScaler>()->restScale(), Vector3(2, 2, 1));

    engine::GameObject* custom = engine::GameObject::CreateUI("Custom");
    ButtonScaler* scaler;
    {
        engine::Engine::DeferScope scope;
        scaler = custom->AddComponent<ButtonScaler>();
        scaler->customScale = {1.2f, 1.2f, 1};
    }
    EXPECT_EQ(scaler->restScale(), Vector3(1.2f, 1.2f, 1));
    engine::PointerEventData event;
    scaler->OnPointerDown(event);
    Step(0.3);
    // Pressed is 95% of the rest scale: 1.2 * 0.95 = 1.14. Release goes back to 1.2, not to 1.
    EXPECT_NEAR(custom->transform()->localScale().x, 1.14f, 1e-4);
    scaler->OnPointerUp(event);
    Step(0.3);
    EXPECT_NEAR(custom->transform()->localScale().x, 1.2f, 1e-4);
}

TEST_F(UiEffectsTest, SkeletonsPlayTheirEntranceThenIdle) {
    engine::GameObject* go = engine::GameObject::CreateUI("Skeleton");
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    {
        engine::Engine::DeferScope scope;
        go->AddComponent<SpinePlayDelay>()->spineAnimationType = SpineAnimationType::FruitHit;
    }
    engine::TrackEntry* entrance = skeleton->state().GetCurrent(0);
    // An ASSERT, because the lines below dereference the entry.
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->animationName(), "display");
    EXPECT_FALSE(entrance->loop());
    EXPECT_FLOAT_EQ(entrance->timeScale(), 0.7f);
    // The delay runs on the entrance's own clock, slowed to 0.7.
    Step(2.1);
    // The track is read again because idle is a new entry. The 2.1 s stepped moved the entrance by
    // 2.1 * 0.7 = 1.47 s of its own time, enough for idle to take over.
    engine::TrackEntry* idle = skeleton->state().GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animationName(), "idle");
    EXPECT_TRUE(idle->loop());
}

TEST_F(UiEffectsTest, AScaleInWithoutLoopRaisesItsEndFlag) {
    engine::GameObject* go = engine::GameObject::CreateUI("Pop");
    auto* pop = go->AddComponent<TweenAnimation>();
    // Adding the component already shrinks the object to nothing; it stays so until can is set.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0);
    pop->can = true;
    Step(0.5);
    EXPECT_TRUE(pop->animationEnd);
    // The request flag is cleared by the run it started, so one request gives one scale-in.
    EXPECT_FALSE(pop->can);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
    pop->BackTweening();
    Step(0.5);
    EXPECT_TRUE(pop->backAnimationEnd);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(UiEffectsTest, TheDeveloperAppleGrantAddsAThousandAndStopsAtTheTop) {
    auto* canvas = engine::GameObject::CreateUI("BaseCanvas")->AddComponent<BaseCanvas>();
    GameManager::set_Apple(5);
    canvas->AddApple();
    EXPECT_EQ(GameManager::Apple(), 1005);
    // Ten below the limit, adding 1000 would overflow an int; the grant has to stop at the maximum
    // instead of wrapping to a negative count.
    GameManager::set_Apple(std::numeric_limits<int>::max() - 10);
    canvas->AddApple();
    EXPECT_EQ(GameManager::Apple(), std::numeric_limits<int>::max());
}

}  // namespace

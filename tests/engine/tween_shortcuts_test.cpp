// The component shortcuts on the running engine: each drives its own property from the
// value it finds to the end value, a turn may go past 360 degrees, and destroying the
// target (or killing by it) ends the tween without touching freed memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"

using namespace engine;

namespace {

// Each test gets its own engine, with the tween system installed on it. Time moves only when a
// test steps it, so the samples fall at chosen moments and not at wall-clock ones.
class TweenShortcuts : public ::testing::Test {
protected:
    // The body runs after the member engine below has been constructed, so InstallTweens gets a
    // finished engine.
    TweenShortcuts() { InstallTweens(engine); }
    void Run(double seconds) {
        // The margin absorbs rounding. Ten additions of 0.05 give 0.49999999999999994, so a plain
        // t < 0.5 would let Run(0.5) take an eleventh step. A time that is no multiple of 0.05 is
        // rounded up to a whole step.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.Step(0.05);
    }
    Engine engine;
};

struct ShortcutCase {
    // Also names the object made for the case and labels its failures through SCOPED_TRACE.
    const char* name;
    // Makes the tween (1 s, linear) on a fresh object and returns a reading of the property.
    std::function<std::function<float()>(GameObject*)> start;
    // Expected readings before the first step and after the end. With a linear ease their mean is
    // the expected value at half time.
    float from, to;
};

TEST_F(TweenShortcuts, EachDrivesItsPropertyFromWhereItIsToTheEnd) {
    const ShortcutCase cases[] = {
        {"fade a group",
         [](GameObject* go) {
             auto* g = go->AddComponent<CanvasGroup>();
             g->set_alpha(0.2f);
             DOFade(g, 1.0f, 1).SetEase(Ease::Linear);
             return std::function<float()>([g] { return g->alpha(); });
         },
         0.2f, 1.0f},
        {"fade a graphic",
         [](GameObject* go) {
             auto* img = go->AddComponent<Image>();
             img->set_color(Color(1, 0, 0, 1));
             DOFade(img, 0.0f, 1).SetEase(Ease::Linear);
             return std::function<float()>([img] { return img->color().a; });
         },
         1.0f, 0.0f},
        {"colour",
         [](GameObject* go) {
             auto* img = go->AddComponent<Image>();
             img->set_color(Color(0, 0, 0, 1));
             // Only green differs between start and end, so reading g follows the whole change.
             DOColor(img, Color(0, 1, 0, 1), 1).SetEase(Ease::Linear);
             return std::function<float()>([img] { return img->color().g; });
         },
         0.0f, 1.0f},
        {"fill amount",
         [](GameObject* go) {
             auto* img = go->AddComponent<Image>();
             img->set_fillAmount(1);
             DOFillAmount(img, 0, 1).SetEase(Ease::Linear);
             return std::function<float()>([img] { return img->fillAmount(); });
         },
         1.0f, 0.0f},
        {"anchored position",
         [](GameObject* go) {
             auto* rt = go->rectTransform();
             // x is 0 at both ends and y crosses zero on its way down, with 7.5 expected halfway.
             rt->set_anchoredPosition({0, 55});
             DOAnchorPos(rt, {0, -40}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->anchoredPosition().y; });
         },
         55.0f, -40.0f},
        {"size",
         [](GameObject* go) {
             auto* rt = go->rectTransform();
             rt->set_sizeDelta({100, 10});
             DOSizeDelta(rt, {300, 10}, 1).SetEase(Ease::Linear);
             return std::function<float()>([rt] { return rt->sizeDelta().x; });
         },
         100.0f, 300.0f},
        {"uniform scale",
         [](GameObject* go) {
             go->transform()->set_localScale({0.8f, 0.8f, 0.8f});
             DOScale(go->transform(), 1.0f, 1).SetEase(Ease::Linear);
             Transform* t = go->transform();
             // The end value is one number for all axes; reading y shows that it reaches more than
             // x.
             return std::function<float()>([t] { return t->localScale().y; });
         },
         0.8f, 1.0f},
        {"local move",
         [](GameObject* go) {
             go->transform()->set_localPosition({1, 2, 0});
             DOLocalMove(go->transform(), {5, 2, 0}, 1).SetEase(Ease::Linear);
             Transform* t = go->transform();
             return std::function<float()>([t] { return t->localPosition().x; });
         },
         1.0f, 5.0f},
        {"local x",
         [](GameObject* go) {
             go->transform()->set_localPosition({-1, 4, 0});
             DOLocalMoveX(go->transform(), 3, 1).SetEase(Ease::Linear);
             Transform* t = go->transform();
             // The tween may change x alone. If y leaves 4 the reading becomes 1e9, which no
             // expected value comes near, so the check fails.
             return std::function<float()>([t] { return t->localPosition().y == 4 ? t->localPosition().x : 1e9f; });
         },
         -1.0f, 3.0f},
        {"world move under a moved parent",
         [](GameObject* go) {
             GameObject* parent = GameObject::Create("Parent");
             // With the parent at 10, world and local x differ by 10. A tween that wrote its end
             // value as a local position would read 30 at the end, not 20.
             parent->transform()->set_position({10, 0, 0});
             GameObject* child = GameObject::Create("Child", parent->transform());
             child->transform()->set_position({12, 0, 0});
             DOMove(child->transform(), {20, 0, 0}, 1).SetEase(Ease::Linear);
             Transform* t = child->transform();
             return std::function<float()>([t] { return t->position().x; });
         },
         12.0f, 20.0f},
        {"slider value",
         [](GameObject* go) {
             auto* slider = go->AddComponent<Slider>();
             slider->set_value(0.25f);
             DOValue(slider, 0.75f, 1).SetEase(Ease::Linear);
             return std::function<float()>([slider] { return slider->value(); });
         },
         0.25f, 0.75f},
        {"sprite colour",
         [](GameObject* go) {
             auto* sprite = go->AddComponent<SpriteRenderer>();
             sprite->set_color(Color(1, 0.2f, 0, 1));
             DOColor(sprite, Color(1, 0.6f, 0, 1), 1).SetEase(Ease::Linear);
             return std::function<float()>([sprite] { return sprite->color().g; });
         },
         0.2f, 0.6f},
        {"sprite fade",
         [](GameObject* go) {
             auto* sprite = go->AddComponent<SpriteRenderer>();
             // No colour is set first, so this case counts on a new SpriteRenderer having alpha 1.
             DOFade(sprite, 0, 1).SetEase(Ease::Linear);
             return std::function<float()>([sprite] { return sprite->color().a; });
         },
         1.0f, 0.0f},
        {"local y",
         [](GameObject* go) {
             go->transform()->set_localPosition({3, 0, 0});
             DOLocalMoveY(go->transform(), -2, 1).SetEase(Ease::Linear);
             Transform* t = go->transform();
             return std::function<float()>([t] { return t->localPosition().y; });
         },
         0.0f, -2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::CreateUI(c.name);
        const auto read = c.start(go);
        // Read before any step: making the tween must leave the property where it was.
        EXPECT_NEAR(read(), c.from, 1e-5f);
        Run(0.5);
        EXPECT_NEAR(read(), (c.from + c.to) / 2, 1e-3f);
        // Brings the case to 1.1 s, past the 1 s duration, so the end is reached whatever the
        // rounding of the steps. It also shows that overshooting time does not overshoot the
        // value.
        Run(0.6);
        EXPECT_NEAR(read(), c.to, 1e-5f);
        // Checked within each case so that a leftover tween is reported under the case that made
        // it, not a later one.
        EXPECT_EQ(Tweens().ActiveCount(), 0) << "a finished tween leaves";
    }
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenShortcuts, ATurnGoesPastThreeHundredSixtyDegrees) {
    Transform* t = GameObject::Create("board")->transform();
    DOLocalRotateZ(t, 720, 1).SetEase(Ease::Linear);
    // Sampled every eighth of the run: two whole turns, not the shortest way to 720.
    const float expected[] = {90, 180, 270, 360, 450, 540, 630, 720};
    for (float e : expected) {
        // Five steps of 0.025 s make 0.125 s, an eighth of the run, and 720 / 8 is 90 degrees a
        // sample.
        for (int i = 0; i < 5; ++i) engine.Step(0.025);
        // This check tells the turns apart: the up vector below is the same at 360 and 720, while
        // the stored angle must not wrap.
        EXPECT_NEAR(t->localRotationZ(), e, 1e-2f);
        const Vector3 up = t->up();
        // Positive angles turn counter-clockwise: at 90 degrees up is (-1, 0).
        EXPECT_NEAR(up.x, -std::sin(e * 3.14159265f / 180), 1e-3f) << e;
        EXPECT_NEAR(up.y, std::cos(e * 3.14159265f / 180), 1e-3f) << e;
    }
}

// The four tweens hang on different parts of one object: two components and its transform, reached
// in two ways. Destroying the object must end them all.
TEST_F(TweenShortcuts, DestroyingTheTargetEndsItsTweensQuietly) {
    GameObject* go = GameObject::CreateUI("popup");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    int completed = 0, killed = 0;
    DOFade(group, 0, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    DOFillAmount(image, 0, 1).OnComplete([&] { ++completed; });
    DOScale(go->transform(), 2, 1).OnComplete([&] { ++completed; });
    DOAnchorPos(go->rectTransform(), {10, 10}, 1).OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens().ActiveCount(), 4);
    Run(0.2);
    Destroy(go);
    // Two seconds is longer than the tweens last, so a survivor would also finish here and raise
    // completed.
    Run(2.0);  // under ASan a tween that outlived its target would write freed memory here
    EXPECT_EQ(Tweens().ActiveCount(), 0);
    EXPECT_EQ(completed, 0);
    // Whether OnKill runs for a destroyed target is left open; running it twice is not.
    EXPECT_LE(killed, 1);
}

TEST_F(TweenShortcuts, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject* a = GameObject::CreateUI("a");
    GameObject* b = GameObject::CreateUI("b");
    // The components, not the game objects, are the targets that DOKill looks up below.
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    DOFade(ga, 0, 1).SetEase(Ease::Linear);
    DOFade(gb, 0, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(DOKill(ga), 1);
    // The first kill already removed the tween, so the count of ended tweens is now zero.
    EXPECT_EQ(DOKill(ga), 0);
    EXPECT_NEAR(ga->alpha(), 0.5f, 1e-3f) << "killed where it stood";
    // With true the tween first jumps to its end value, so alpha goes from about 0.5 straight to
    // 0.
    EXPECT_EQ(DOKill(gb, true), 1);
    EXPECT_EQ(gb->alpha(), 0.0f) << "completed on the kill";
    // A null target matches no tween and is not a wildcard.
    EXPECT_EQ(DOKill(nullptr), 0);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

}  // namespace

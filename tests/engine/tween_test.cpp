/*
 * Checks easing, key-frame curves and the tween manager without a running engine: the tests feed
 * time in by hand and compare values with ones worked out on paper. Eases are compared with
 * formulas built here from one "In" shape per family. The manager tests make tweens over plain
 * variables through getter and setter lambdas, advance them with Update and read the variables
 * back. Sequences take over such tweens and place them on a shared time line, while punch and
 * shake are judged by their bounds, their return to the start and repeatable random paths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/PunchShake.h"
#include "platform/engine/tween/TweenManager.h"

namespace engine {
namespace {

// ---- Eases, against closed forms: each family from its "In" form by symmetry. ----

using Curve = std::function<double(double)>;

// Turns the curve half a circle about (0.5, 0.5). For quad at 0.25 this gives 1 - 0.75 * 0.75 =
// 0.4375.
Curve OutOf(Curve in) { return [in](double t) { return 1 - in(1 - t); }; }
Curve InOutOf(Curve in) {
    // The first half is the In curve at half size, the second its mirror image. At 0.5 the second
    // branch gives 1 - in(1) / 2 = 0.5, so the halves meet. Quad at 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

// s sets how far the curve dips below zero before it rises: with s = 1.70158 the value at 0.5 is
// about -0.088.
double InBackClosed(double t, double s) { return t * t * ((s + 1) * t - s); }
double InElasticClosed(double t, double p) {
    // The formula does not vanish at 0: with p = 0.3 it gives about -0.0005, well outside the
    // test's tolerance, so the ends are returned as they are.
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * M_PI / p);
}

struct EaseFamily {
    Ease in, out, inOut;
    // The two differ only for Back and Elastic, whose InOut variants use another overshoot or
    // period; the other families list one shape twice.
    Curve closedIn, closedInOutIn;  // the "In" shape used by the InOut variant
};

TEST(EaseTest, MatchesClosedFormsAtQuarterPoints) {
    const double s = 1.70158;
    const Curve sine = [](double t) { return 1 - std::cos(t * M_PI / 2); };
    const Curve quad = [](double t) { return t * t; };
    const Curve cubic = [](double t) { return t * t * t; };
    const Curve quart = [](double t) { return std::pow(t, 4); };
    const Curve quint = [](double t) { return std::pow(t, 5); };
    // Without the special case the value at 0 would be 2^-10, about 0.001, and not 0.
    const Curve expo = [](double t) { return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1)); };
    const Curve circ = [](double t) { return 1 - std::sqrt(1 - t * t); };
    const Curve back = [s](double t) { return InBackClosed(t, s); };
    // InOut scales the overshoot by 1.525, to about 2.595, before the shape is halved.
    const Curve backInOut = [s](double t) { return InBackClosed(t, s * 1.525); };
    const Curve elastic = [](double t) { return InElasticClosed(t, 0.3); };
    const Curve elasticInOut = [](double t) { return InElasticClosed(t, 0.45); };
    const std::vector<EaseFamily> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, sine, sine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, quad, quad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, cubic, cubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, quart, quart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, quint, quint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, expo, expo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, circ, circ},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, back, backInOut},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, elastic, elasticInOut},
    };
    // Quarters are exact in binary, so the cast to float below does not shift the sample point.
    const double ts[] = {0, 0.25, 0.5, 0.75, 1};
    for (const EaseFamily& f : families) {
        for (double t : ts) {
            SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(f.in) << " t " << t);
            const float x = static_cast<float>(t);
            EXPECT_NEAR(EvaluateEase(f.in, x), f.closedIn(t), 1e-5);
            EXPECT_NEAR(EvaluateEase(f.out, x), OutOf(f.closedIn)(t), 1e-5);
            EXPECT_NEAR(EvaluateEase(f.inOut, x), InOutOf(f.closedInOutIn)(t), 1e-5);
        }
    }
}

TEST(EaseTest, BounceLinearAndDefault) {
    const double outBounce[] = {0, 0.47265625, 0.765625, 0.97265625, 1};
    const double ts[] = {0, 0.25, 0.5, 0.75, 1};
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(ts[i]);
        SCOPED_TRACE(t);
        EXPECT_NEAR(EvaluateEase(Ease::OutBounce, t), outBounce[i], 1e-5);
        // InBounce is OutBounce mirrored, so it reads the table from the other end: at 0.25 it is
        // 1 - 0.97265625 = 0.02734375.
        EXPECT_NEAR(EvaluateEase(Ease::InBounce, t), 1 - outBounce[4 - i], 1e-5);
        EXPECT_NEAR(EvaluateEase(Ease::Linear, t), t, 1e-6);
        // Ease::Unset evaluates as OutQuad, not as linear: 0.75 at the midpoint.
        EXPECT_NEAR(EvaluateEase(Ease::Unset, t), t * (2 - t), 1e-6);
    }
    // InOutBounce at the quarter points: in(0.5)/2 at 0.25, 0.5 at 0.5, out-half at 0.75.
    EXPECT_NEAR(EvaluateEase(Ease::InOutBounce, 0.25f), (1 - outBounce[2]) / 2, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::InOutBounce, 0.5f), 0.5, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::InOutBounce, 0.75f), 0.5 + outBounce[2] / 2, 1e-5);
    // A custom overshoot reaches Back.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 3.0f), InBackClosed(0.5, 3.0), 1e-5);
}

// ---- Key-frame curves ----

TEST(AnimationCurveTest, HermiteSegmentsMatchClosedForms) {
    // A key is time, value, incoming slope, outgoing slope. This segment leaves with slope 2 and
    // arrives with slope 0, as the derivative 2 - 2t demands.
    const AnimationCurve easeIn({{0, 0, 0, 2}, {1, 1, 0, 0}});  // 2t - t^2
    // The slope 2 here is the incoming one of the first key. No segment comes before it, so it has
    // no effect and the curve starts flat.
    const AnimationCurve easeOut({{0, 0, 2, 0}, {1, 1, 0, 0}});  // 3t^2 - 2t^3
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(easeIn.Evaluate(t), 2 * t - t * t, 1e-6);
        EXPECT_NEAR(easeOut.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6);
    }
    // Clamped outside the keys.
    EXPECT_FLOAT_EQ(easeIn.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(easeIn.Evaluate(2), 1);
    // Tangents are slopes, scaled by the segment length: slope 1 over a 2 s segment from
    // 0 to 2 is the straight line, and keys given out of order are sorted.
    const AnimationCurve line({{2, 2, 1, 1}, {0, 0, 1, 1}});
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6);
}

// ---- Tween engine ----

class TweenTest : public testing::Test {
protected:
    // A fresh manager for each test, so the tween counts below include only the test's own tweens.
    TweenManager tweens;
    float x = 0;

    Tween ToX(float end, float duration) {
        // Linear is set because an unset ease is curved. The handle is returned so that a test can
        // chain more settings or replace the ease.
        return tweens.To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    // The lambdas keep a reference, so var must outlive every update that can still reach the
    // tween.
    Tween ToVar(float& var, float end, float duration) {
        return tweens.To<float>([&var] { return var; }, [&var](float v) { var = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(float dt, int times = 1) {
        // The same dt goes to the game clock and the unscaled clock. Tests that need the two to
        // differ call Update themselves.
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }
};

TEST_F(TweenTest, RunsToEndWithEaseAndCallbacksOnce) {
    int started = 0, updated = 0, completed = 0, killed = 0;
    Tween t = tweens.To<float>([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::InQuad)
                  .OnStart([&] { ++started; })
                  .OnUpdate([&] { ++updated; })
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    Step(0.5f);
    // InQuad at half time is 0.25, and a quarter of 10 is 2.5.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    // Reaches 1.25 s on a 1 s tween: the value stops at 10, and this last step still counts as an
    // update, which makes two.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 10);
    Step(1, 5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The handle outlives its tween safely.
    t.Kill(true);
    // Calls on a handle whose tween has ended do nothing: Restart revives nothing, and the new
    // OnComplete below is never run.
    t.Restart();
    t.SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayReadsStartValueWhenItEnds) {
    bool started = false;
    ToX(5, 1).SetDelay(1).OnStart([&] { started = true; });
    Step(0.5f);
    EXPECT_FALSE(started);
    x = 3;  // moved by someone else during the delay
    // Half a second finishes the delay and the other half runs the tween. From the start value 3
    // read at that moment, halfway to 5 is 4; a start value of 0 read at creation would give 2.5.
    Step(1.0f);  // 0.5 s into the tween
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(x, 4);
}

TEST_F(TweenTest, RelativeGoesPast360AndFromJumpsAtOnce) {
    x = 350;
    // The end is an offset from the start value: 350 + 30 = 380, with no wrap at 360.
    ToX(30, 1).SetRelative();
    Step(1);
    EXPECT_FLOAT_EQ(x, 380);

    float y = 7;
    // From swaps the ends: y jumps to 0 without waiting for an update, then runs back to the 7 it
    // had.
    ToVar(y, 0, 1).From();
    EXPECT_FLOAT_EQ(y, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 3.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 7);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        // Values expected at total times 1.25 and 2.25, a quarter into the second and third loops.
        // Yoyo runs its second loop backward, hence 0.75; Incremental adds each finished loop,
        // hence 1.25 and 2.25.
        float at1_25, at2_25;
    };
    for (const Case& c : {Case{LoopType::Restart, 0.25f, 0.25f}, Case{LoopType::Yoyo, 0.75f, 0.25f},
                          Case{LoopType::Incremental, 1.25f, 2.25f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager m;
        float v = 0;
        int steps = 0;
        m.To<float>([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        m.Update(1.25f, 0);
        EXPECT_NEAR(v, c.at1_25, 1e-5);
        m.Update(1.0f, 0);
        EXPECT_NEAR(v, c.at2_25, 1e-5);
        EXPECT_EQ(steps, 2);
        // Far more time than the one loop left. The step callback still runs once for it, for
        // three in all.
        m.Update(5.0f, 0);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(m.ActiveCount(), 0);
    }
}

TEST_F(TweenTest, InfiniteYoyoNeverCompletesUntilAskedTo) {
    int completed = 0;
    Tween t = ToX(1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1.0f);  // 1.5: backward
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(0.25f);  // 1.75
    EXPECT_FLOAT_EQ(x, 0.25f);
    // A hundred seconds more brings 101 finished loops and 0.75 of the next. That one runs
    // backward, so x is 1 - 0.75 = 0.25.
    Step(0.5f, 200);  // 101.75
    EXPECT_NEAR(x, 0.25f, 1e-3);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 101);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // Completing an infinite tween ends its current (backward) loop.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeStands) {
    float y = 0;
    ToX(1, 1).SetUpdate(true);
    ToVar(y, 1, 1);
    // No game time passes, only unscaled time. SetUpdate(true) puts the first tween on the
    // unscaled clock, so x moves and y waits.
    tweens.Update(0, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    bool alive = true;
    int callbacks = 0;
    int owner = 0;
    Tween t = ToX(1, 1)
                  .SetTarget(&owner, [&] { return alive; })
                  .OnComplete([&] { ++callbacks; })
                  .OnKill([&] { ++callbacks; })
                  .OnUpdate([&] { ++callbacks; });
    Step(0.5f);
    // The single call is OnUpdate from the first step. The count must stay there, so a dead target
    // suppresses OnKill as well.
    EXPECT_EQ(callbacks, 1);
    alive = false;
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Completing a tween whose target is gone does not touch the target either.
    x = 0;
    alive = true;
    Tween u = ToX(1, 1).SetTarget(&owner, [&] { return alive; });
    alive = false;
    // The tween is still counted as killed, but the request to complete it must not write x.
    EXPECT_EQ(tweens.Kill(&owner, true), 1);
    EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(TweenTest, KillByTargetAndIdWithOrWithoutCompleting) {
    int a = 0, b = 0;
    int completed = 0, killed = 0;
    ToX(10, 1).SetTarget(&a).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    float y = 0;
    ToVar(y, 10, 1).SetTarget(&b).SetId("pulse").OnComplete([&] { ++completed; });
    Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // Without the second argument the value stays at 5 and only OnKill runs; OnComplete is for
    // tweens that reach their end.
    EXPECT_EQ(tweens.Kill(&a), 1);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tweens.KillById("other"), 0);
    EXPECT_EQ(tweens.KillById("pulse", true), 1);
    EXPECT_FLOAT_EQ(y, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening(&b));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringUpdate) {
    float y = 0, z = 0;
    Tween later, victim;
    // The callback refers to victim, which is assigned only further down. That works because it
    // first runs inside Step.
    ToX(1, 0.5f).OnComplete([&] {
        victim.Kill();
        later = ToVar(z, 1, 1);
    });
    victim = ToVar(y, 1, 1);  // after the first in the list
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 0);  // killed before its turn in the same frame
    EXPECT_TRUE(later.IsActive());
    EXPECT_FLOAT_EQ(z, 0);  // created during the update: first step next frame
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(z, 0.5f);

    // KillAll from inside a callback, new tweens included.
    float w = 0;
    ToX(2, 0.1f).OnComplete([&] {
        ToVar(w, 5, 1);
        // The tween made one line earlier is not yet being stepped, but KillAll must find it too,
        // or w would start to move.
        tweens.KillAll();
    });
    Step(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Step(0.1f);
    EXPECT_FLOAT_EQ(w, 0);
}

TEST_F(TweenTest, PauseRestartAndDelayedCall) {
    Tween t = ToX(1, 1);
    Step(0.5f);
    t.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(tweens.PlayingCount(), 0);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    // Restart writes the start value straight away, before the next update.
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);

    int calls = 0;
    // The last argument selects the unscaled clock: the 5 s of game time below do not count, and
    // 0.6 + 0.6 s pass the 1 s mark.
    tweens.DelayedCall(1, [&] { ++calls; }, true);
    tweens.Update(5, 0.6f);
    EXPECT_EQ(calls, 0);
    tweens.Update(0, 0.6f);
    EXPECT_EQ(calls, 1);
}

// ---- Sequences ----

TEST_F(TweenTest, SequenceTimingWithJoinInsertIntervalAndCallbacks) {
    float a = 0, b = 0, c = 5, d = 0, e = 0;
    std::vector<std::string> log;
    Sequence s = tweens.CreateSequence();
    // Append starts at the current end of the sequence, while Join shares the start of the item
    // placed before it. After Insert at 0.25, the next Join therefore starts at 0.25 and not at
    // the end.
    s.Append(ToVar(a, 1, 1))              // [0, 1]
        .Join(ToVar(b, 1, 0.5f))          // [0, 0.5]
        .AppendInterval(0.5f)             // [1, 1.5]
        .Append(ToVar(c, 6, 1))           // [1.5, 2.5]
        .Insert(0.25f, ToVar(d, 1, 0.5f)) // [0.25, 0.75]
        .Join(ToVar(e, 1, 0.25f))         // [0.25, 0.5]
        .InsertCallback(1.25f, [&] { log.push_back("mid"); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the children belong to the sequence

    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // d begins exactly at 0.25, so it has made no progress yet.
    EXPECT_FLOAT_EQ(d, 0);
    Step(0.25f);  // 0.5
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(e, 1);
    Step(0.5f);  // 1.0
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(d, 1);
    Step(0.25f);  // 1.25
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    Step(0.5f);  // 1.75
    EXPECT_FLOAT_EQ(c, 5.25f);
    Step(0.5f);  // 2.25
    EXPECT_FLOAT_EQ(c, 5.75f);
    EXPECT_TRUE(s.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(c, 6);
    // The callback placed at 2.5 runs before the sequence reports its own completion, even though
    // one step passes both.
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceChildDelayAndPrependInterval) {
    float a = 0, b = 0;
    Sequence s = tweens.CreateSequence();
    // Before the shift, a fills [0, 1] and b [0, 2] with its delay. The interval put in front
    // moves both by 0.5, so a runs in [0.5, 1.5] and b moves in [1.5, 2.5].
    s.Append(ToVar(a, 1, 1)).Join(ToVar(b, 1, 1).SetDelay(1)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0);
    Step(1.25f);  // 2.0: b is 0.5 s past its delay
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    float a = 0;
    int marks = 0;
    Sequence restart = tweens.CreateSequence();
    // The callback sits at time 0 and so runs once in each loop, which gives two marks after 1.25
    // s.
    restart.Append(ToVar(a, 1, 1)).InsertCallback(0, [&] { ++marks; }).SetLoops(2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.75f);  // 1.25: second loop started over from the start value
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(marks, 2);
    Step(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(restart.IsActive());

    float b = 0;
    int completed = 0;
    Sequence yoyo = tweens.CreateSequence();
    yoyo.Append(ToVar(b, 1, 1)).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1);  // 1.5
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.25f);  // 1.75
    EXPECT_FLOAT_EQ(b, 0.25f);
    Step(0.5f);  // 2.25
    // At 2.25 the third loop runs forward again; 1.75 gave the same value on the way back.
    EXPECT_FLOAT_EQ(b, 0.25f);
    Step(0.5f, 20);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(yoyo.IsActive());
}

TEST_F(TweenTest, SequenceOutlivesADeadChildAndRefusesLateItems) {
    bool alive = true;
    float a = 0, b = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(ToVar(a, 1, 1).SetTarget(&a, [&] { return alive; })).Append(ToVar(b, 1, 1));
    Step(0.5f);
    alive = false;
    // At 1.5 s b is halfway through [1, 2]: the dead child keeps its second on the time line, and
    // a stays at the 0.5 it had reached.
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Adding after the start changes nothing.
    float c = 0;
    s.Append(ToVar(c, 1, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
    float a = 0;
    int childKilled = 0;
    // The handle is kept to show that a tween handed to a sequence dies with it and still runs its
    // own OnKill.
    Tween child = ToVar(a, 1, 1).OnKill([&] { ++childKilled; });
    Sequence s = tweens.CreateSequence();
    s.Append(child);
    Step(0.5f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKilled, 1);
    // Completing a sequence drives its children to their end.
    float b = 0;
    Sequence t = tweens.CreateSequence();
    t.Append(ToVar(b, 3, 1));
    // No update has run yet, so completing must both start the child and take it to its end value.
    t.Complete();
    EXPECT_FLOAT_EQ(b, 3);
}

// ---- Punch and shake ----

TEST_F(TweenTest, PunchAndShakeReturnToTheStart) {
    Vector3 scale{1, 1, 1};
    auto get = [&] { return scale; };
    auto set = [&](Vector3 v) { scale = v; };
    tweens.Punch(get, set, {0.2f, 0.2f, 0}, 0.5f, 10, 1);
    float peak = 0;
    // Samples the whole 0.5 s punch in steps of 0.01 s, so that peak catches the largest swing on
    // either side of 1.
    for (int i = 0; i < 50; ++i) {
        Step(0.01f);
        peak = std::max(peak, std::abs(scale.x - 1));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.2f);
    EXPECT_EQ(scale, Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(PunchOffset({1, 0, 0}, 0.15f, 10, 0).x, 0);  // no back swing without elasticity

    Random::InitState(42);
    const ShakePath first(1, {2, 1, 0}, 10, 90, true);
    // The seed is set again because building the first path draws from the shared generator;
    // otherwise the second would continue with later numbers.
    Random::InitState(42);
    const ShakePath second(1, {2, 1, 0}, 10, 90, true);
    EXPECT_EQ(first.points().size(), second.points().size());
    for (size_t i = 0; i < first.points().size(); ++i) EXPECT_EQ(first.points()[i], second.points()[i]);
    for (const Vector3& p : first.points()) {
        // The strength (2, 1, 0) limits each axis by itself; the small margin allows for float
        // rounding.
        EXPECT_LE(std::abs(p.x), 2.0f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 1.0f + 1e-5f);
    }

    Vector3 pos{5, 5, 0};
    tweens.Shake([&] { return pos; }, [&](Vector3 v) { pos = v; }, 0.5f, {1, 1, 0});
    Step(0.2f);
    EXPECT_NE(pos, Vector3(5, 5, 0));
    // Passes the 0.5 s duration. The end must equal the start exactly, so that repeated shakes
    // cannot make the position drift.
    Step(0.5f);
    EXPECT_EQ(pos, Vector3(5, 5, 0));
}

TEST_F(TweenTest, CurveAsEaseAndVectorAndColorTweens) {
    // Replaces the linear ease set by ToX. The curve is 2t - t^2, which gives 0.75 at half time
    // and so 7.5 of 10.
    ToX(10, 1).SetEase(AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}));
    Vector2 v{0, 0};
    tweens.To<Vector2>([&] { return v; }, [&](Vector2 n) { v = n; }, Vector2{2, 4}, 1).SetEase(Ease::Linear);
    Color c{0, 0, 0, 0};
    tweens.To<Color>([&] { return c; }, [&](Color n) { c = n; }, Color{1, 1, 1, 1}, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_EQ(v, Vector2(1, 2));
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

}  // namespace
}  // namespace engine

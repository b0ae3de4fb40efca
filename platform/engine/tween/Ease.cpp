/*
 * Computes easing values without state: EvaluateEase picks a formula by enum value, and the
 * helpers hold the curves that need several pieces or exact ends. Input t is not clamped on entry,
 * so Linear at 1.2 returns 1.2.
 */
#include "platform/engine/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {
namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1: the shift s is a quarter period.
float InElastic(float t, float p) {
    // The formula leaves a residue of up to about 0.001 at the start, so the ends are fixed by
    // hand. p must be above 0 because it divides; EvaluateEase sees to that.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = p / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p);
}

// The mirror of InElastic: 1 - InElastic(1 - t, p).
float OutElastic(float t, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = p / 4;
    // Maps t to -1..1, so each half has its own decay. Both halves give 0.5 at the middle.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / p);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

// The second half mirrors the first. With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, float power) {
    if (t < 0.5f) return 0.5f * std::pow(2 * t, power);
    return 1 - 0.5f * std::pow(2 * (1 - t), power);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
    const float s = overshoot;
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::Linear:
        case Ease::INTERNAL_Custom: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // Without the test, t = 0 would give 2^-10 and the tween would start with a small jump.
        // OutExpo has the same guard at its end.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        // The max keeps sqrt from returning NaN when t lies slightly outside 0..1.
        case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
        case Ease::InElastic: return InElastic(t, period > 0 ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: return InOutElastic(t, period > 0 ? period : 0.45f);
        // Goes below 0 first: with the default overshoot, t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: { const float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::InOutBack: {
            // Each half covers half the range, so the overshoot is enlarged to stay visible.
            const float k = s * 1.525f;
            if (t < 0.5f) { const float u = 2 * t; return 0.5f * u * u * ((k + 1) * u - k); }
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached for a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace engine

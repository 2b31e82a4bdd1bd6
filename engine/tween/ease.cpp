/*
 * Turns linear progress into eased progress with one closed formula per ease. Progress is clamped
 * and both ends are answered before the formulas run, so these only shape what lies between. Power
 * and bounce in-out eases share helpers, and the functions keep no state.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back eases: about 10 % past the end.
constexpr float kBack = 1.70158f;
// Each half of the in-out ease is drawn at half height, so the larger constant (about 2.59) keeps
// the overshoot near 10 % of the whole change.
constexpr float kBackInOut = kBack * 1.525f;
// Angular frequencies of the elastic eases (a period of 0.3, and 0.45 for in-out).
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Both halves reach 0.5 in the middle. With power 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float inOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends, so a finished tween lands on its end value whatever rounding the formulas do.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return inOutPower(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return inOutPower(t, 3.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return inOutPower(t, 4.0f);
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, not 0; the early return supplies the
            // exact start.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // Measured back from the end, so u runs from -1 to 0. At t = 0.5 the result is about
            // 1.088, already past the end.
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float u = 2.0f * t;
            if (t < 0.5f) {
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            // Shifts u from 1..2 to -1..0 for the mirrored half; both halves give 0.5 at the
            // middle.
            u -= 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            // The 0.75 shift starts the sine at -1, cancelling the added 1 at t = 0. At t = 0.15
            // the value peaks near 1.35.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            // The out bounce turned about the centre, so the small bounces come first.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at half height: t = 0.25 gives (1 - 0.766) / 2, about
            // 0.117.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is none of the enumerators; it eases linearly.
    return t;
}

}  // namespace engine::tween

/*
 * Turns linear progress into eased progress with closed-form curves. Evaluate settles both ends
 * first, so the curves below it only see values strictly between 0 and 1, where their square roots
 * and powers are defined. The power and bounce families share helpers, and the other curves are
 * written out in the switch. Nothing is stored between calls, so a result depends on the arguments
 * alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {
constexpr float Back1 = 1.70158f;
// Steeper than Back1 because InOutBack fits each dip into half the time; at t = 0.25 it gives
// about -0.1.
constexpr float Back2 = Back1 * 1.525f;
// One more than Back1 so that the cubic and square terms of InBack differ by exactly 1 at t = 1.
constexpr float Back3 = Back1 + 1.0f;
// Gives a sine of 10t a period of 0.3 in t; Elastic4 gives a sine of 20t a period of 0.225.
constexpr float Elastic3 = 2.0f * Math::Pi / 3.0f;
constexpr float Elastic4 = 2.0f * Math::Pi / 4.5f;

float PowIn(float t, int p) {
    return std::pow(t, float(p));
}
float PowOut(float t, int p) {
    return 1.0f - std::pow(1.0f - t, float(p));
}
float PowInOut(float t, int p) {
    return t < 0.5f ? std::pow(2.0f, float(p - 1)) * std::pow(t, float(p))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, float(p)) / 2.0f;
}

// Four parabolas of equal curvature, each shifted to its own low point. Since n = d * d, each
// piece reaches 1 where the next begins: at t = 2/d the second gives 0.25 + 0.75. Changing n or d
// alone opens gaps.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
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
}  // namespace

float Evaluate(Ease ease, float t) {
    // The end values are returned outright because some curves miss them: InExpo would give 2^-10
    // at 0, and OutExpo 1 - 2^-10 at 1.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    constexpr float Pi = Math::Pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return Back3 * t * t * t - Back1 * t * t;
        case Ease::OutBack:
            return 1.0f + Back3 * std::pow(t - 1.0f, 3.0f) + Back1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((Back2 + 1.0f) * 2.0f * t - Back2)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((Back2 + 1.0f) * (t * 2.0f - 2.0f) + Back2) +
                          2.0f) /
                             2.0f;
        // The phase offsets put the sine at -1 where the envelope is 1, so InElastic reaches 1 at
        // its end and OutElastic starts from 0.
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * Elastic3);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * Elastic3) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * Elastic4)) /
                             2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * Elastic4)) /
                                 2.0f +
                             1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // A value that matches no enumerator runs as linear.
    return t;
}

}  // namespace Engine

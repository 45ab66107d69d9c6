/*
 * Computes eased progress with pure functions that keep no state, so they can be called in any
 * order. ApplyEasing picks one by enum value; the tween's Ease calls it when no custom curve is
 * set. Several Out curves are their In curve turned about the centre, 1 - In(1 - t), and the
 * two-part curves squeeze one shape into each half, meeting at 0.5. A change to one half must keep
 * that meeting point, or the tween jumps midway.
 */
#include "game/foundation/easing/easing_functions.h"

#include <cmath>
#include <limits>

namespace Halcyon::Easing::EasingFunctions {
namespace {

// The single-precision constants the curves were authored with.
constexpr float kPi = 3.1415927f;
// 3.25 turns, so the sine is 1 at t = 1 and ElasticIn ends on 1 rather than on 0.
constexpr float kElasticFrequency = 20.420353f;  // 13π/2

// Equal up to a relative 1e-6, with a floor of 8 times the smallest positive float: in effect
// equality, which makes the Expo curves exact at their ends.
bool Approximately(float a, float b) {
    // Without the floor, two zeros would compare 0 < 0 and count as different.
    constexpr float kFloor = 8 * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kFloor);
}

float Pow2(float x) { return std::exp2(x); }

// The shared shape of the Back curves: f³ - f·sin(f·π).
float BackShape(float f) { return f * f * f - f * std::sin(f * kPi); }

}  // namespace

float Linear(float t) { return t; }

float QuadIn(float t) { return t * t; }
float QuadOut(float t) { return -(t - 2) * t; }
// Both halves give 0.5 at t = 0.5: 2 * 0.25, and 2 - 0.5 - 1.
float QuadOutIn(float t) { return t < 0.5f ? 2 * t * t : 4 * t - 2 * t * t - 1; }

float CubicIn(float t) { return t * t * t; }
float CubicOut(float t) {
    float f = t - 1;
    return f * f * f + 1;
}
float CubicInOut(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    float f = 2 * t - 2;
    return 0.5f * f * f * f + 1;
}

float QuartIn(float t) { return t * t * t * t; }
float QuartOut(float t) {
    float f = t - 1;
    // The factor (1 - t) is -f, so this is 1 - f⁴: at t = 0.5, 1 - 0.0625 = 0.9375.
    return f * f * f * (1 - t) + 1;
}
float QuartInOut(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float f = t - 1;
    return -8 * f * f * f * f + 1;
}

float QuintIn(float t) { return t * t * t * t * t; }
float QuintOut(float t) {
    float f = t - 1;
    return f * f * f * f * f + 1;
}
float QuintInOut(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    float f = 2 * t - 2;
    return 0.5f * f * f * f * f * f + 1;
}

float SineIn(float t) { return std::sin((t - 1) * kPi / 2) + 1; }
float SineOut(float t) { return std::sin(t * kPi / 2); }
float SineInOut(float t) { return 0.5f * (1 - std::cos(t * kPi)); }

float CircIn(float t) { return 1 - std::sqrt(1 - t * t); }
// The root's argument equals 1 - (1 - t)², so it stays real a little past t = 1, up to 2, unlike
// in CircIn.
float CircOut(float t) { return std::sqrt((2 - t) * t); }
float CircInOut(float t) {
    if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
    return 0.5f * (std::sqrt((2 * t - 1) * (3 - 2 * t)) + 1);
}

// The power alone would give 2^-10, about 0.001, at t = 0; returning t makes the start exact.
// ExpoOut does the same at t = 1.
float ExpoIn(float t) { return Approximately(t, 0) ? t : Pow2(10 * (t - 1)); }
float ExpoOut(float t) { return Approximately(t, 1) ? t : 1 - Pow2(-10 * t); }
float ExpoInOut(float t) {
    if (Approximately(t, 0) || Approximately(t, 1)) return t;
    if (t < 0.5f) return 0.5f * Pow2(20 * t - 10);
    return 1 - 0.5f * Pow2(10 - 20 * t);
}

float ElasticIn(float t) { return std::sin(kElasticFrequency * t) * Pow2(10 * (t - 1)); }
// The (t + 1) shifts the phase so that the sine is -1 at t = 0, which the + 1 cancels to 0. At t =
// 1 the sine is about 0 and leaves 1.
float ElasticOut(float t) { return std::sin(-kElasticFrequency * (t + 1)) * Pow2(-10 * t) + 1; }
float ElasticInOut(float t) {
    if (t < 0.5f) return 0.5f * std::sin(kElasticFrequency * (2 * t)) * Pow2(10 * (2 * t - 1));
    float q = 2 * t - 1;
    return 0.5f * (std::sin(-kElasticFrequency * (q + 1)) * Pow2(-10 * q) + 2);
}

// Dips below 0 first: t = 0.5 gives 0.125 - 0.5 = -0.375. BackOut mirrors this to 1.375, so eased
// values leave 0..1 well before the tween's end.
float BackIn(float t) { return BackShape(t); }
float BackOut(float t) { return 1 - BackShape(1 - t); }
float BackInOut(float t) {
    if (t < 0.5f) return 0.5f * BackShape(2 * t);
    return 0.5f * (1 - BackShape(1 - (2 * t - 1))) + 0.5f;
}

// Four parabolas that meet at height 1, where the value touches its target and falls back. The
// second one runs from 1 at t = 4/11 down to 0.7 and up to 1 again at 8/11; the next two dip less,
// to about 0.91 and 0.973. The limits and coefficients belong together: changing one alone breaks
// a join.
float BounceOut(float t) {
    if (t < 0.36363637f) return t * 121 * t * 0.0625f;
    if (t < 0.72727275f) return 9.075f * t * t - 9.9f * t + 3.4f;
    if (t < 0.9f) return 12.066482f * t * t - 19.635458f * t + 8.898061f;
    return 10.8f * t * t - 20.52f * t + 10.72f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
float BounceInOut(float t) {
    // Runs BounceOut backwards in the first half: t = 0.25 gives 0.5 * (1 - 0.71875), about 0.14.
    if (t < 0.5f) return 0.5f * (1 - BounceOut(1 - 2 * t));
    return 0.5f * BounceOut(2 * t - 1) + 0.5f;
}

float ApplyEasing(float t, EasingType easingType) {
    switch (easingType) {
        case EasingType::Linear: return Linear(t);
        case EasingType::QuadIn: return QuadIn(t);
        case EasingType::QuadOut: return QuadOut(t);
        case EasingType::QuadOutIn: return QuadOutIn(t);
        case EasingType::CubicIn: return CubicIn(t);
        case EasingType::CubicOut: return CubicOut(t);
        case EasingType::CubicInOut: return CubicInOut(t);
        case EasingType::QuartIn: return QuartIn(t);
        case EasingType::QuartOut: return QuartOut(t);
        case EasingType::QuartInOut: return QuartInOut(t);
        case EasingType::QuintIn: return QuintIn(t);
        case EasingType::QuintOut: return QuintOut(t);
        case EasingType::QuintInOut: return QuintInOut(t);
        case EasingType::SineIn: return SineIn(t);
        case EasingType::SineOut: return SineOut(t);
        case EasingType::SineInOut: return SineInOut(t);
        case EasingType::CircIn: return CircIn(t);
        case EasingType::CircOut: return CircOut(t);
        case EasingType::CircInOut: return CircInOut(t);
        case EasingType::ExpoIn: return ExpoIn(t);
        case EasingType::ExpoOut: return ExpoOut(t);
        case EasingType::ExpoInOut: return ExpoInOut(t);
        case EasingType::ElasticIn: return ElasticIn(t);
        case EasingType::ElasticOut: return ElasticOut(t);
        case EasingType::ElasticInOut: return ElasticInOut(t);
        case EasingType::BackIn: return BackIn(t);
        case EasingType::BackOut: return BackOut(t);
        case EasingType::BackInOut: return BackInOut(t);
        case EasingType::BounceIn: return BounceIn(t);
        case EasingType::BounceOut: return BounceOut(t);
        case EasingType::BounceInOut: return BounceInOut(t);
    }
    // Reached only by a value that matches no case, such as a number cast to the enum.
    return Linear(t);
}

}  // namespace Halcyon::Easing::EasingFunctions

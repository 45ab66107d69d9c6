/*
 * Evaluates a curve through keyframes with cubic Hermite pieces and builds a few common shapes.
 * The keys sit in a list sorted by time that is never changed in place: the constructor sorts it,
 * AddKey replaces it with a longer copy, and Evaluate relies on the order for its binary search.
 */
#include "engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    // Stable, so keys with equal times keep the order given; AddKey likewise puts a new key after
    // its equals.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::keys() const {
    static const std::vector<Keyframe> kNone;
    return keys_ ? *keys_ : kNone;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends make the cubic a straight line. Equal times would divide by zero,
    // so they get a slope of 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    std::vector<Keyframe> keys = this->keys();
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, key);
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    const std::vector<Keyframe>& points = keys();
    if (points.empty()) return 0;
    if (time <= points.front().time) return points.front().value;
    if (time >= points.back().time) return points.back().value;

    // The time is strictly between the first and last keys here, so there is a key on each side.
    auto right = std::upper_bound(points.begin(), points.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent marks a step: the left value holds until the next key, and no infinity
    // enters the sum.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are per unit of time, hence the factor dt. From (0, 0) to (2, 10) with slopes of 5,
    // time 0.5 gives 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine

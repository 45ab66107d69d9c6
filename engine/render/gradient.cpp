/*
 * Sorts colour and alpha keys once at construction, so that evaluation can binary-search each list
 * on its own and blend the two keys around t.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {
namespace {
// Keys must be non-empty and sorted by time. The two early returns leave t strictly between the
// ends, so hi is never begin or end and hi - 1 is valid. Keys at 0.2 and 0.6 with t = 0.3 give f =
// 0.25.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 0;
    return get(*lo) + (get(*hi) - get(*lo)) * f;
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep the order given and form a hard step between them.
    std::stable_sort(colors_.begin(), colors_.end(), byTime);
    std::stable_sort(alphas_.begin(), alphas_.end(), byTime);
}

Color Gradient::Evaluate(float t) const {
    Color c = Color::white();
    if (!colors_.empty()) {
        struct Rgb {
            float r, g, b;
            Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
            Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
            Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
        };
        Rgb rgb = Sample(colors_, t, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
        c.r = rgb.r, c.g = rgb.g, c.b = rgb.b;
    }
    if (!alphas_.empty()) c.a = Sample(alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace engine

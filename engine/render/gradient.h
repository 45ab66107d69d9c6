#pragma once
// Gradient: a colour that changes along 0..1, from colour keys and alpha keys interpolated
// linearly (each channel group on its own keys); outside the keys the end values hold. No keys
// reads white, opaque.

#include <vector>

#include "engine/core/vector_math.h"

namespace engine {

struct GradientColorKey {
    float time = 0;
    Color color = Color::white();  // alpha ignored
};
struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    static Gradient Constant(Color c) { return Gradient({{0, c}}, {{0, c.a}}); }
    static Gradient Linear(Color from, Color to) { return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}}); }

    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colors_;  // sorted by time
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine

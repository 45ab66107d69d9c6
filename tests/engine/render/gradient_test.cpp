#include "engine/render/gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, ColourAndAlphaFollowTheirOwnKeys) {
    // Keys given out of order; alpha has a key of its own in the middle.
    Gradient g({{1, Color::blue()}, {0, Color::red()}}, {{0, 1}, {0.25f, 0}, {1, 1}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0}},
        {0.625f, {0.375f, 0, 0.625f, 0.5f}}, {1, {0, 0, 1, 1}}, {2, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Color v = g.Evaluate(c.t);
        EXPECT_NEAR(v.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(v.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(v.a, c.expected.a, 1e-5f) << c.t;
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::white());
}

}  // namespace
}  // namespace engine

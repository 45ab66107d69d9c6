#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Hermite values worked out by hand: for keys (0, 0, out 0) and (2, 1, in 0), at t = 0.5 of the
// segment the basis gives h01 = 0.5, so the value is 0.5; at a quarter, h01 = 0.15625.
// With tangents out 1 / in 1 over a segment of 2: h10 * 2 * 1 + h11 * 2 * 1 is added.
struct CurveCase {
    float time, expected;
};

TEST(AnimationCurveTest, HermiteSegmentsMatchHandComputedValues) {
    AnimationCurve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
    for (CurveCase c : {CurveCase{0, 0}, {0.5f, 0.15625f}, {1, 0.5f}, {1.5f, 0.84375f}, {2, 1}})
        EXPECT_NEAR(flat.Evaluate(c.time), c.expected, 1e-6f) << "t=" << c.time;

    AnimationCurve sloped({{0, 0, 0, 1}, {2, 1, 1, 0}});
    // At s = 0.25: h00=0.84375 h10=0.140625 h01=0.15625 h11=-0.046875.
    EXPECT_NEAR(sloped.Evaluate(0.5f), 0.15625f + 2 * 0.140625f + 2 * -0.046875f, 1e-6f);
    // Symmetric tangents on a straight line reproduce the line.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 2);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) EXPECT_NEAR(line.Evaluate(t), t / 2, 1e-6f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeysAndHandlesDegenerateCurves) {
    AnimationCurve curve({{1, 5, 0, 0}, {3, 7, 0, 0}});
    EXPECT_EQ(curve.Evaluate(-10), 5);
    EXPECT_EQ(curve.Evaluate(10), 7);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve({{1, 3, 0, 0}}).Evaluate(0.5f), 3);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStepAndKeysAreSorted) {
    float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 2, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 2);
    AnimationCurve unsorted({{2, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(unsorted.Evaluate(1), 0.5f, 1e-6f);
}

// Copies share their keys until one changes: a key added to a copy (or to the original, or to an
// empty curve) must never show in the other.
TEST(AnimationCurveTest, AKeyAddedToACopyLeavesTheOriginalAlone) {
    AnimationCurve original = AnimationCurve::Linear(0, 0, 2, 2);
    AnimationCurve copy = original;
    copy.AddKey({1, 10, 0, 0});
    EXPECT_EQ(original.keys().size(), 2u);
    EXPECT_NEAR(original.Evaluate(1), 1, 1e-6f);
    ASSERT_EQ(copy.keys().size(), 3u);
    EXPECT_EQ(copy.Evaluate(1), 10);

    AnimationCurve second = copy;
    copy.AddKey({3, 4, 0, 0});
    EXPECT_EQ(second.keys().size(), 3u);
    EXPECT_EQ(copy.keys().size(), 4u);
    EXPECT_EQ(copy.keys().back().time, 3);

    AnimationCurve empty;
    AnimationCurve emptyCopy = empty;
    emptyCopy.AddKey({0, 5, 0, 0});
    EXPECT_TRUE(empty.keys().empty());
    EXPECT_EQ(emptyCopy.Evaluate(7), 5);
}

}  // namespace
}  // namespace engine

/*
 * Holds each easing function against a double-precision formula at a set of progress values. Kinds
 * pairs an enum value with the function under test and its reference, and most tests loop over
 * that table. The table's order matters, since one test requires each entry's index to equal its
 * enum number. The remaining checks cover the exact ends, the seams between pieces, and enum
 * values outside the table.
 */
#include "game/foundation/easing/easing_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Halcyon::Easing {
namespace {

// The curves as tabled for designers, in double precision with the authored single-precision
// constants, to hold the single-precision implementation against.
constexpr double kPi = 3.1415927;
// Scales progress inside the sine of the three Elastic references. The sine of this value is 1 to
// within rounding, which is what makes ElasticIn reach 1 at p = 1.
constexpr double kElastic = 20.420353;

// Four parabolas joined end to end. The limits are float literals, so a float progress widened to
// double falls into the same piece as it would in single precision. The first two pieces both give
// 1 at their seam, and the last gives 10.8 - 20.52 + 10.72 = 1 at p = 1 and carries on for
// progress beyond it.
double BounceOutRef(double p) {
    if (p < 0.36363637f) return 121 * p * p / 16;
    if (p < 0.72727275f) return 9.075 * p * p - 9.9 * p + 3.4;
    if (p < 0.9f) return 12.066482 * p * p - 19.635458 * p + 8.898061;
    return 10.8 * p * p - 20.52 * p + 10.72;
}
// Gives 0 at 0 and 1 at 1 but dips below zero between them: at 0.5 it is 0.125 - 0.5 = -0.375. The
// Back entries use it directly, mirrored, or as two halves.
double BackRef(double f) { return f * f * f - f * std::sin(f * kPi); }

struct Kind {
    EasingType type;
    float (*function)(float);
    double (*reference)(double);
};

// A new kind needs an entry at the index equal to its enum number. The list is built once, on the
// first call, and its lambdas capture nothing, so they convert to the plain function pointers in
// Kind.
const std::vector<Kind>& Kinds() {
    using namespace EasingFunctions;
    static const std::vector<Kind> kinds = {
        {EasingType::Linear, Linear, [](double p) { return p; }},
        {EasingType::QuadIn, QuadIn, [](double p) { return p * p; }},
        {EasingType::QuadOut, QuadOut, [](double p) { return -(p - 2) * p; }},
        {EasingType::QuadOutIn, QuadOutIn, [](double p) { return p < 0.5 ? 2 * p * p : 4 * p - 2 * p * p - 1; }},
        {EasingType::CubicIn, CubicIn, [](double p) { return std::pow(p, 3); }},
        {EasingType::CubicOut, CubicOut, [](double p) { return std::pow(p - 1, 3) + 1; }},
        {EasingType::CubicInOut, CubicInOut,
         [](double p) { return p < 0.5 ? 4 * std::pow(p, 3) : 0.5 * std::pow(2 * p - 2, 3) + 1; }},
        {EasingType::QuartIn, QuartIn, [](double p) { return std::pow(p, 4); }},
        {EasingType::QuartOut, QuartOut, [](double p) { return std::pow(p - 1, 3) * (1 - p) + 1; }},
        {EasingType::QuartInOut, QuartInOut,
         [](double p) { return p < 0.5 ? 8 * std::pow(p, 4) : -8 * std::pow(p - 1, 4) + 1; }},
        {EasingType::QuintIn, QuintIn, [](double p) { return std::pow(p, 5); }},
        {EasingType::QuintOut, QuintOut, [](double p) { return std::pow(p - 1, 5) + 1; }},
        {EasingType::QuintInOut, QuintInOut,
         [](double p) { return p < 0.5 ? 16 * std::pow(p, 5) : 0.5 * std::pow(2 * p - 2, 5) + 1; }},
        {EasingType::SineIn, SineIn, [](double p) { return std::sin((p - 1) * kPi / 2) + 1; }},
        {EasingType::SineOut, SineOut, [](double p) { return std::sin(p * kPi / 2); }},
        {EasingType::SineInOut, SineInOut, [](double p) { return 0.5 * (1 - std::cos(p * kPi)); }},
        {EasingType::CircIn, CircIn, [](double p) { return 1 - std::sqrt(1 - p * p); }},
        {EasingType::CircOut, CircOut, [](double p) { return std::sqrt((2 - p) * p); }},
        {EasingType::CircInOut, CircInOut,
         [](double p) {
             // The halves meet at 0.5, where both square roots are zero and both sides give 0.5.
             // The second root has a negative argument only past p = 1.5, so the sampled points
             // never reach it.
             return p < 0.5 ? 0.5 * (1 - std::sqrt(1 - 4 * p * p)) : 0.5 * (std::sqrt((2 * p - 1) * (3 - 2 * p)) + 1);
         }},
        {EasingType::ExpoIn, ExpoIn, [](double p) { return p == 0 ? p : std::pow(2, 10 * (p - 1)); }},
        {EasingType::ExpoOut, ExpoOut, [](double p) { return p == 1 ? p : 1 - std::pow(2, -10 * p); }},
        {EasingType::ExpoInOut, ExpoInOut,
         [](double p) {
             // Without this line the ends would miss by 0.5 * 2^-10, about 0.0005.
             if (p == 0 || p == 1) return p;
             return p < 0.5 ? 0.5 * std::pow(2, 20 * p - 10) : 1 - 0.5 * std::pow(2, 10 - 20 * p);
         }},
        {EasingType::ElasticIn, ElasticIn, [](double p) { return std::sin(kElastic * p) * std::pow(2, 10 * (p - 1)); }},
        {EasingType::ElasticOut, ElasticOut,
         [](double p) { return std::sin(-kElastic * (p + 1)) * std::pow(2, -10 * p) + 1; }},
        {EasingType::ElasticInOut, ElasticInOut,
         [](double p) {
             // The first half is ElasticIn run at double speed and half height.
             if (p < 0.5) return 0.5 * std::sin(kElastic * 2 * p) * std::pow(2, 10 * (2 * p - 1));
             // Stretches the second half back to the range 0 to 1, so p = 0.75 becomes q = 0.5.
             // The return then equals half of ElasticOut at q, plus 0.5.
             double q = 2 * p - 1;
             return 0.5 * (std::sin(-kElastic * (q + 1)) * std::pow(2, -10 * q) + 2);
         }},
        {EasingType::BackIn, BackIn, [](double p) { return BackRef(p); }},
        {EasingType::BackOut, BackOut, [](double p) { return 1 - BackRef(1 - p); }},
        {EasingType::BackInOut, BackInOut,
         [](double p) { return p < 0.5 ? 0.5 * BackRef(2 * p) : 0.5 * (1 - BackRef(1 - (2 * p - 1))) + 0.5; }},
        {EasingType::BounceIn, BounceIn, [](double p) { return 1 - BounceOutRef(1 - p); }},
        {EasingType::BounceOut, BounceOut, BounceOutRef},
        {EasingType::BounceInOut, BounceInOut,
         [](double p) { return p < 0.5 ? 0.5 * (1 - BounceOutRef(1 - 2 * p)) : 0.5 * BounceOutRef(2 * p - 1) + 0.5; }},
    };
    return kinds;
}

TEST(EasingFunctionsTest, TableCoversEveryKindInItsNumberedPlace) {
    // Asserted rather than expected, so a table of the wrong length stops the test before entries
    // are compared with their indices.
    ASSERT_EQ(Kinds().size(), static_cast<size_t>(kEasingTypeCount));
    for (size_t i = 0; i < Kinds().size(); ++i) EXPECT_EQ(static_cast<size_t>(Kinds()[i].type), i);
}

// ApplyEasing must return exactly what the function itself returns, while the formula only has to
// match within a tolerance, because it is computed in double precision.
TEST(EasingFunctionsTest, EveryKindFollowsItsFormulaAndApplyEasingAgrees) {
    // Both halves of the split curves, each Bounce piece, and progress beyond 1 as a tween's
    // last step passes it.
    const std::vector<float> points = {0,    0.1f, 0.25f, 0.3f, 0.45f, 0.5f, 0.55f, 0.6f,
                                       0.7f, 0.8f, 0.85f, 0.95f, 1,    1.1f, 1.25f};
    for (const Kind& kind : Kinds()) {
        const std::string name(EasingTypeName(kind.type));
        for (float p : points) {
            float got = kind.function(p);
            double want = kind.reference(p);
            float applied = EasingFunctions::ApplyEasing(p, kind.type);
            // NaN never compares equal to itself, so two NaN results have to be accepted
            // separately.
            EXPECT_TRUE(applied == got || (std::isnan(applied) && std::isnan(got))) << name << " at " << p;
            if (std::isnan(want)) {  // CircIn past 1: the square root of a negative number
                EXPECT_TRUE(std::isnan(got)) << name << " at " << p;
                // EXPECT_NEAR would fail on NaN even when both sides agree.
                continue;
            }
            // The fixed part covers values near zero, and the relative part grows with the curve:
            // QuintIn at 1.25 is about 3.05, which allows an error of about 8e-6.
            EXPECT_NEAR(got, want, 2e-6 + 2e-6 * std::fabs(want)) << name << " at " << p;
        }
    }
}

// Most kinds are only held to a tolerance, because some reach their ends through rounded
// constants: BackOut at 0 comes down to the sine of a rounded pi, which isn't quite zero.
TEST(EasingFunctionsTest, EveryKindMapsZeroToZeroAndOneToOne) {
    for (const Kind& kind : Kinds()) {
        const std::string name(EasingTypeName(kind.type));
        EXPECT_NEAR(kind.function(0), 0, 1e-6) << name;
        EXPECT_NEAR(kind.function(1), 1, 1e-6) << name;
    }
    // The Expo kinds are exact at their ends rather than 2^-10 off.
    EXPECT_EQ(EasingFunctions::ExpoIn(0), 0);
    EXPECT_EQ(EasingFunctions::ExpoOut(1), 1);
    EXPECT_EQ(EasingFunctions::ExpoInOut(0), 0);
    EXPECT_EQ(EasingFunctions::ExpoInOut(1), 1);
}

TEST(EasingFunctionsTest, ExactValuesAtTheSeams) {
    // 0.5 takes the second half: 2 - 0.5 - 1.
    EXPECT_EQ(EasingFunctions::ApplyEasing(0.5f, EasingType::QuadOutIn), 0.5f);
    // 121 * 0.0625 / 16 is 121 / 256, which a float holds exactly, so strict equality is fair
    // here.
    EXPECT_EQ(EasingFunctions::ApplyEasing(0.25f, EasingType::BounceOut), 0.47265625f);
    // Tiny but not zero progress is not "approximately 0": the power term applies.
    EXPECT_NEAR(EasingFunctions::ExpoIn(1e-7f), std::pow(2.0, -10), 1e-8);
}

// The kinds are numbered 0 to 30, so 31 is the first value past the end and -1 the last before the
// start. Progress must come back unchanged, not merely close.
TEST(EasingFunctionsTest, ValuesOutsideTheTableCountAsLinear) {
    for (int value : {31, -1, 1000})
        for (float p : {0.0f, 0.3f, 0.77f, 1.0f})
            EXPECT_EQ(EasingFunctions::ApplyEasing(p, static_cast<EasingType>(value)), p) << value;
}

}  // namespace
}  // namespace Halcyon::Easing

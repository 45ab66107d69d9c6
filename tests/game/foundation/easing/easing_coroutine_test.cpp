/*
 * Drives tweens through the scheduler fixture one frame at a time and checks the values their
 * callbacks receive. A tween starts through the manager's static calls, is tuned by setters
 * chained on the returned handle, and with a positive duration moves only when Frames steps the
 * runtime. A frame lasts 0.125 s unless a test passes another length, so progress is the summed
 * frame time divided by the duration. Checks with EXPECT_EQ on intermediate values rely on those
 * sums being exact in binary; tests with 0.2 s or 0.3 s frames compare with a tolerance instead.
 */
#include "game/foundation/easing/easing_coroutine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/foundation/easing/easing_functions.h"
#include "scheduler_fixture.h"

namespace Halcyon::Easing {
namespace {

using EasingCoroutineTest = SchedulerTest;

TEST_F(EasingCoroutineTest, LastStepDeliversThePastTheEndValueThenExactlyTheTarget) {
    std::vector<float> values;
    bool finished = false;
    IEasingCoroutine tween =
        EasingManager::DoFloat(0, 10, 1, [&](float v) { values.push_back(v); }).SetOnFinish([&] {
            finished = true;
            EXPECT_EQ(values.back(), 10.0f) << "the target is delivered before the finish action";
        });
    EXPECT_TRUE(values.empty()) << "a tween with a duration delivers nothing within the call";
    EXPECT_TRUE(tween.IsActive());
    Frames(3, 0.3);
    EXPECT_FALSE(finished);
    Frames(1, 0.3);  // elapsed 1.2 s: progress 1.2
    // Four frames give five values because the last step calls back twice: first with the
    // unclamped 0 + 10 * 1.2 = 12, then with the target.
    ASSERT_EQ(values.size(), 5u);
    EXPECT_NEAR(values[0], 3, 1e-5);
    EXPECT_NEAR(values[1], 6, 1e-5);
    EXPECT_NEAR(values[2], 9, 1e-5);
    EXPECT_NEAR(values[3], 12, 1e-5);
    EXPECT_EQ(values[4], 10.0f);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(tween.IsActive());
    // Further frames must add nothing once the tween has ended.
    Frames(2, 0.3);
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(EasingCoroutineTest, ZeroOrNegativeDurationDeliversTheTargetWithinTheCallAndNeverFinishes) {
    for (float duration : {0.0f, -1.0f}) {
        std::vector<float> values;
        bool finished = false;
        IEasingCoroutine tween = EasingManager::DoFloat(0, 1, duration, [&](float v) { values.push_back(v); });
        EXPECT_EQ(values, std::vector<float>{1.0f}) << duration;
        EXPECT_FALSE(tween.IsActive());
        // The handle is still usable after the tween has ended, but the action set here comes too
        // late to be run.
        tween.SetOnFinish([&] { finished = true; });
        Frames(2);
        EXPECT_FALSE(finished) << "a finish action chained on afterwards never runs";
        EXPECT_EQ(values.size(), 1u);
    }
}

TEST_F(EasingCoroutineTest, DelayHoldsWholeFramesThenTheWholeDeltaOfTheLastOneCounts) {
    std::vector<float> values;
    EasingManager::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); }, 0.5f);
    Frames(2, 0.2);  // delay 0.5 -> 0.3 -> 0.1
    EXPECT_TRUE(values.empty());
    Frames(1, 0.2);  // the delay runs out within this frame; progress takes all 0.2 s of it
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.2f, 1e-6);
    Frames(1, 0.2);
    EXPECT_NEAR(values[1], 0.4f, 1e-6);
}

TEST_F(EasingCoroutineTest, ChainedDelayActsFromTheNextStepAndAtAnyPoint) {
    std::vector<float> values;
    // Two frames of 0.125 s use up the 0.25 s exactly. A delay that reaches zero counts as run
    // out, so the second frame already delivers 0.125; waiting for it to drop below zero would
    // cost a third.
    IEasingCoroutine tween = EasingManager::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); }).SetDelay(0.25f);
    Frames(1);
    EXPECT_TRUE(values.empty());
    Frames(1);  // the delay runs out in this frame, whose whole delta counts
    EXPECT_EQ(values, std::vector<float>{0.125f});
    tween.SetDelay(0.25f);
    Frames(1);
    EXPECT_EQ(values.size(), 1u) << "a delay set mid-way holds the tween where it is";
    Frames(1);
    ASSERT_EQ(values.size(), 2u);
    // Progress was held at 0.125 during the new delay, and the frame that ends the delay adds its
    // full 0.125.
    EXPECT_EQ(values[1], 0.25f);
}

TEST_F(EasingCoroutineTest, StopLeavesTheIntermediateValueAndSkipsTheFinishAction) {
    // Starts outside the tween's 0 to 1 range, so a callback that never ran cannot pass for a
    // delivered value.
    float value = -1;
    bool finished = false;
    IEasingCoroutine tween = EasingManager::DoFloat(0, 1, 1, [&](float v) { value = v; }).SetOnFinish([&] {
        finished = true;
    });
    Frames(2);
    tween.Stop();
    EXPECT_FALSE(tween.IsActive());
    // Stopping a tween that has already stopped must do no harm.
    tween.Stop();
    Frames(10);
    EXPECT_EQ(value, 0.25f);
    EXPECT_FALSE(finished);
    // The stopped tween must also leave the scheduler's count, not just go quiet.
    EXPECT_EQ(EasingManager::runningCount(), 0u);
}

TEST_F(EasingCoroutineTest, StopFromItsOwnValueCallbackEndsItAtOnce) {
    std::vector<float> values;
    bool finished = false;
    // Declared before the tween starts so that the callback can capture it by reference. The
    // handle is assigned before the first callback, since a tween with a duration delivers nothing
    // within the call.
    IEasingCoroutine tween;
    tween = EasingManager::DoFloat(0, 1, 0.25f, [&](float v) {
                values.push_back(v);
                tween.Stop();
            }).SetOnFinish([&] { finished = true; });
    Frames(3);
    // One frame is 0.125 / 0.25 = 0.5 of the way; the two frames after it would have reached the
    // end had the stop not held.
    EXPECT_EQ(values, std::vector<float>{0.5f}) << "the target is not delivered after the stop";
    EXPECT_FALSE(finished);
}

TEST_F(EasingCoroutineTest, EasingAndCurveSettingsReplaceEachOtherLastCallWins) {
    engine::AnimationCurve half = engine::AnimationCurve::Constant(0, 2, 0.5f);
    struct Case {
        bool curveLast;
        float expected;  // at progress 0.25 of a 0 -> 8 tween
    };
    // One 0.125 s frame of the 0.5 s tween is progress 0.25. The constant curve gives 0.5 there,
    // hence 8 * 0.5 = 4, while the easing case takes its expected value from the easing function
    // itself.
    for (Case c : {Case{true, 4.0f}, Case{false, 8 * EasingFunctions::QuadIn(0.25f)}}) {
        float value = -1;
        IEasingCoroutine tween = EasingManager::DoFloat(0, 8, 0.5f, [&](float v) { value = v; });
        if (c.curveLast)
            tween.SetEasing(EasingType::QuadIn).SetEasingCurve(half);
        else
            tween.SetEasingCurve(half).SetEasing(EasingType::QuadIn);
        Frames(1);
        EXPECT_EQ(value, c.expected) << (c.curveLast ? "curve last" : "easing last");
        // The callback refers to this pass's local value. Left running, the tween would write to
        // it after its lifetime when the next pass steps the scheduler.
        tween.Stop();
    }
}

// A curve that rises to 1 and falls back to 0 ends the tween where it started, at the curve's
// last value, not on the target.
TEST_F(EasingCoroutineTest, ACurveThatComesBackEndsTheTweenAtItsLastValue) {
    engine::AnimationCurve outAndBack({{.time = 0, .value = 0}, {.time = 0.5f, .value = 1}, {.time = 1, .value = 0}});
    std::vector<float> values;
    bool finished = false;
    // The returned handle is dropped, and the tween still runs to its end: keeping the handle is
    // needed only to control it later.
    EasingManager::DoFloat(2, 6, 0.5f, [&](float v) { values.push_back(v); })
        .SetEasingCurve(outAndBack)
        .SetOnFinish([&] { finished = true; });
    Frames(8);
    ASSERT_TRUE(finished);
    // The second frame lands on the curve's middle key, progress 0.5, where the value is 2 + (6 -
    // 2) * 1 = 6. At the last key it is 2 + 4 * 0 = 2.
    EXPECT_NEAR(*std::max_element(values.begin(), values.end()), 6, 0.5f) << "out to the target";
    EXPECT_EQ(values.back(), 2.0f) << "and back where it began";
}

TEST_F(EasingCoroutineTest, OvershootingEasingCarriesTheValuePastTheTargetAndBack) {
    std::vector<float> values;
    EasingManager::DoFloat(0, 1, 1, [&](float v) { values.push_back(v); }).SetEasing(EasingType::BackOut);
    // Eight frames of 0.125 s make up exactly the 1 s duration, so they sample the overshoot on
    // the way and also reach the end.
    Frames(8);
    float peak = 0;
    for (float v : values) peak = std::max(peak, v);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(EasingCoroutineTest, RealTimeTweensMoveAtTimeScaleZeroAndGameTimeTweensHold) {
    float game = 0, real = 0;
    EasingManager::DoFloat(0, 1, 1, [&](float v) { game = v; });
    EasingManager::DoFloat(0, 1, 1, [&](float v) { real = v; }).SetUnscaledTime(true);
    // Set after both tweens have started, so the scale has to be obeyed while they run, not only
    // at their start.
    engine::Time::SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 0.5f);
}

TEST_F(EasingCoroutineTest, VectorAndColourTweensBlendEveryComponentAlphaIncluded) {
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color color;
    EasingManager::StartCustomCoroutine(std::make_unique<VectorEasingCoroutine2>(
        engine::Vector2{0, 10}, engine::Vector2{4, -10}, 1, 0, [&](engine::Vector2 v) { v2 = v; }));
    EasingManager::StartCustomCoroutine(std::make_unique<VectorEasingCoroutine3>(
        engine::Vector3{0, 0, 8}, engine::Vector3{4, 2, 0}, 1, 0, [&](engine::Vector3 v) { v3 = v; }));
    EasingManager::StartCustomCoroutine(std::make_unique<ColorEasingCoroutine>(
        engine::Color::clear(), engine::Color{1, 0.5f, 0.25f, 1}, 1, 0, [&](engine::Color c) { color = c; }));
    Frames(2);  // progress 0.25
    // Components may move in opposite directions: y goes 10 + (-10 - 10) * 0.25 = 5, and the z
    // below goes 8 + (0 - 8) * 0.25 = 6. These fractions are exact in binary, so equality holds.
    EXPECT_EQ(v2, (engine::Vector2{1, 5}));
    EXPECT_EQ(v3, (engine::Vector3{1, 0.5f, 6}));
    EXPECT_EQ(color, (engine::Color{0.25f, 0.125f, 0.0625f, 0.25f}));
}

TEST_F(EasingCoroutineTest, AFailingStepEndsThatTaskAloneLoggedWithoutItsFinishAction) {
    engine::LogCapture log;
    bool failedFinished = false;
    float other = 0;
    IEasingCoroutine failing =
        EasingManager::DoFloat(0, 1, 1, [](float) { throw std::runtime_error("target is gone"); }).SetOnFinish([&] {
            failedFinished = true;
        });
    // Shares the scheduler with the failing tween and needs four frames for its 0.5 s, so reaching
    // 1 shows that the exception did not cut the stepping of others short.
    EasingManager::DoFloat(0, 1, 0.5f, [&](float v) { other = v; });
    Frames(5);
    EXPECT_TRUE(log.Contains("target is gone", engine::LogLevel::Error));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FALSE(failedFinished);
    EXPECT_EQ(other, 1.0f);
}

}  // namespace
}  // namespace Halcyon::Easing

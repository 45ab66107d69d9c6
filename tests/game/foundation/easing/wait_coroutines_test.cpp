/*
 * Checks the waiting tasks: for a time, for a condition, for the next frame and for the next fixed
 * step. In each case the request returns at once and the finish action runs from a later step of
 * the runtime, never inside the call. Time waits can follow game time or real time, and the
 * parameterised tests run the same checks for both clocks. Several tests set the time scale to
 * zero to show which waits freeze.
 */
#include "game/foundation/easing/wait_coroutines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "scheduler_fixture.h"

namespace Halcyon::Easing {
namespace {

using WaitCoroutinesTest = SchedulerTest;

TEST_F(WaitCoroutinesTest, ZeroSecondWaitRunsOnTheNextFrameNotWithinTheCall) {
    int runs = 0;
    IEasingCoroutine wait = EasingManager::DoAfter(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(wait.IsActive());
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(wait.IsActive());
    Frames(3);
    EXPECT_EQ(runs, 1);
}

// The comparison is inclusive: eight steps of 0.125 s add up to exactly 1, and the wait ends on
// that frame, not the one after.
TEST_F(WaitCoroutinesTest, WaitEndsOnTheFrameItsElapsedTimeReachesTheDuration) {
    bool done = false;
    EasingManager::DoAfter(1, [&] { done = true; });
    Frames(7);  // 0.875 s
    EXPECT_FALSE(done);
    Frames(1);  // exactly 1 s
    EXPECT_TRUE(done);
}

// Real time can be chosen by an argument of DoAfter or by a chained call on the handle, and the
// two must behave alike.
struct ClockCase {
    const char* name;
    bool unscaledArgument;
    bool unscaledChained;
    bool countsRealTime;
};
void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }  // by name, stable across builds

class WaitClockTest : public SchedulerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(WaitClockTest, GameTimeWaitsFreezeAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    const ClockCase& c = GetParam();
    bool done = false;
    IEasingCoroutine wait = EasingManager::DoAfter(1, [&] { done = true; }, c.unscaledArgument);
    if (c.unscaledChained) wait.SetUnscaledTime(true);
    engine::Time::SetTimeScale(0);
    Frames(7);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_EQ(done, c.countsRealTime);
    Frames(40);
    EXPECT_EQ(done, c.countsRealTime) << "still frozen after 6 s of real time";
    engine::Time::SetTimeScale(1);
    // Game time stood still until now, so the game-time wait needs its full second, which is eight
    // frames.
    Frames(8);
    EXPECT_TRUE(done);
}

// A window drag or a slow disk stalls one frame for two seconds: real time counts all of it,
// game time at most a third of a second.
TEST_P(WaitClockTest, ALongFrameCountsInFullInRealTimeAndCappedInGameTime) {
    const ClockCase& c = GetParam();
    bool done = false;
    IEasingCoroutine wait = EasingManager::DoAfter(1, [&] { done = true; }, c.unscaledArgument);
    if (c.unscaledChained) wait.SetUnscaledTime(true);
    // Real time is past the 1 s wait after this single frame, while game time has advanced by only
    // 1/3 s.
    Frames(1, 2.0);
    EXPECT_EQ(done, c.countsRealTime);
    Frames(4);  // half a second more
    EXPECT_EQ(done, c.countsRealTime) << "game time: 1/3 + 0.5 s of the second";
    // Game time reaches 1/3 + 0.75 s, about 1.08 s, which completes the wait.
    Frames(2);
    EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitClockTest,
                         ::testing::Values(ClockCase{"GameTime", false, false, false},
                                           ClockCase{"RealTimeArgument", true, false, true},
                                           ClockCase{"RealTimeChained", false, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The condition is polled once per frame regardless of the time scale. It isn't called again once
// it has returned true, so the count stays at 4 during the last two frames.
TEST_F(WaitCoroutinesTest, ConditionIsFirstTestedOneFrameLaterThenOncePerFrameEvenWhenFrozen) {
    int tests = 0, runs = 0;
    bool ready = false;
    EasingManager::DoAfter([&] {
        ++tests;
        return ready;
    }).SetOnFinish([&] { ++runs; });
    EXPECT_EQ(tests, 0);
    engine::Time::SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(tests, 3);
    ready = true;
    Frames(1);
    EXPECT_EQ(runs, 1);
    Frames(2);
    EXPECT_EQ(tests, 4);
}

TEST_F(WaitCoroutinesTest, ConditionAlreadyTrueRunsOnTheNextFrame) {
    bool done = false;
    EasingManager::DoAfter([] { return true; }).SetOnFinish([&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

// The stop takes precedence over the returned true. The lambda can use the handle because it
// captures it by reference and is first called after the assignment.
TEST_F(WaitCoroutinesTest, ConditionThatStopsItsOwnTaskRunsNoFinishAction) {
    bool done = false;
    IEasingCoroutine wait;
    wait = EasingManager::DoAfter([&] {
        wait.Stop();
        return true;
    });
    wait.SetOnFinish([&] { done = true; });
    Frames(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(wait.IsActive());
}

TEST_F(WaitCoroutinesTest, NextFrameTaskMadeDuringUpdateRunsOnTheFollowingFrame) {
    struct Requester : engine::Behaviour {
        int runs = 0;
        void Update() override {
            // Made in the second frame, the task is due in the third, which is why the count is
            // still zero after two frames.
            if (engine::Time::frameCount() == 2) EasingManager::DoNextFrame().SetOnFinish([this] { ++runs; });
        }
    };
    auto& requester = engine::GameObject::Create("requester").AddComponent<Requester>();
    Frames(2);
    EXPECT_EQ(requester.runs, 0) << "a task is never resumed in the frame that made it";
    Frames(1);
    EXPECT_EQ(requester.runs, 1);
}

// Records the order of the fixed-step participants.
struct PhysicsProbe : engine::Subsystem {
    // Not owned: the vector has to outlive the probe, so the test declares it first.
    std::vector<std::string>* log;
    explicit PhysicsProbe(std::vector<std::string>* l) : log(l) {}
    void FixedStep(float) override { log->push_back("physics"); }
};

TEST_F(WaitCoroutinesTest, NextFixedFrameRunsRightAfterTheNextPhysicsStep) {
    std::vector<std::string> log;
    PhysicsProbe probe(&log);
    runtime_.AddSubsystem(&probe);
    EasingManager::DoNextFixedFrame().SetOnFinish([&] { log.push_back("task"); });
    // The task's entry falls between the two physics entries, so it resumes straight after the
    // first step and doesn't wait for the end of the frame.
    Frames(1, 0.05);  // two fixed steps of 0.02
    // The probe is a local variable while the runtime belongs to the fixture and outlives it, so
    // the runtime must drop its pointer before the test body ends.
    runtime_.RemoveSubsystem(&probe);
    EXPECT_EQ(log, (std::vector<std::string>{"physics", "task", "physics"}));
}

// With no game time passing, no fixed step happens, so the task stays pending but active. One
// normal frame of 0.125 s is long enough for a fixed step and releases it.
TEST_F(WaitCoroutinesTest, NextFixedFrameWaitsWhileTimeScaleZeroHoldsThePhysicsSteps) {
    bool done = false;
    IEasingCoroutine task = EasingManager::DoNextFixedFrame().SetOnFinish([&] { done = true; });
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_FALSE(done);
    EXPECT_TRUE(task.IsActive());
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Halcyon::Easing

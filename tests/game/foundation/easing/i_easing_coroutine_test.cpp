/*
 * Checks that task handles stay harmless when empty, when their task has ended, and while their
 * own finish action is running.
 */
#include "game/foundation/easing/i_easing_coroutine.h"

#include <gtest/gtest.h>

#include "scheduler_fixture.h"

namespace Halcyon::Easing {
namespace {

using EasingHandleTest = SchedulerTest;

TEST_F(EasingHandleTest, EmptyHandleIsInactiveAndIgnoresEverything) {
    IEasingCoroutine empty;
    EXPECT_FALSE(empty.IsActive());
    empty.SetEasing(EasingType::QuadIn).SetUnscaledTime(true).SetDelay(1).SetOnFinish([] { FAIL(); }).Stop();
    Frames(2);
}

// The second task may take over the place of the first, so the old handle must recognise that its
// task is gone: neither its action nor its stop may reach the new one.
TEST_F(EasingHandleTest, AHandleKeptAfterItsTaskEndedNeverReachesTheTaskThatReusedItsSlot) {
    IEasingCoroutine ended = EasingManager::DoAfter(0, [] {});
    Frames(1);
    ASSERT_FALSE(ended.IsActive());
    bool laterDone = false, staleRan = false;
    IEasingCoroutine later = EasingManager::DoAfter(0.25f, [&] { laterDone = true; });
    ended.SetOnFinish([&] { staleRan = true; });
    ended.Stop();
    EXPECT_TRUE(later.IsActive());
    Frames(2);
    EXPECT_TRUE(laterDone);
    EXPECT_FALSE(staleRan);
}

TEST_F(EasingHandleTest, FinishActionMayReplaceItsOwnFinishActionWhileRunning) {
    int first = 0, second = 0;
    IEasingCoroutine wait;
    wait = EasingManager::DoNextFrame().SetOnFinish([&] {
        ++first;
        EXPECT_TRUE(wait.IsActive()) << "still active while its finish action runs";
        // The replacement is accepted but never called, because the task ends once the running
        // action returns.
        wait.SetOnFinish([&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(wait.IsActive());
}

}  // namespace
}  // namespace Halcyon::Easing

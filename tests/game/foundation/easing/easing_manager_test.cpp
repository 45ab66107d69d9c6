/*
 * Checks how tasks depend on the scheduler component that runs them. Requests go through static
 * functions to the current instance, and a task lives and dies with the scheduler that accepted
 * it. The tests destroy, replace, deactivate and disable that scheduler, then look at the handles,
 * the running count and whether finish actions ran.
 */
#include "game/foundation/easing/easing_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "scheduler_fixture.h"

namespace Halcyon::Easing {
namespace {

using EasingManagerTest = SchedulerTest;

// The ten later frames cover 1.25 s, enough for both the wait and the tween to have finished if
// either had survived.
TEST_F(EasingManagerTest, DestroyingTheSchedulerEndsItsTasksWithoutFinishActions) {
    int finished = 0;
    IEasingCoroutine wait = EasingManager::DoAfter(0.5f, [&] { ++finished; });
    IEasingCoroutine tween = EasingManager::DoFloat(0, 1, 1, [](float) {}).SetOnFinish([&] { ++finished; });
    engine::Object::Destroy(&schedulerObject_);
    Frames(1);
    EXPECT_FALSE(wait.IsActive());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(EasingManager::runningCount(), 0u);
    EXPECT_FALSE(EasingManager::instance);
    Frames(10);
    EXPECT_EQ(finished, 0);
}

TEST_F(EasingManagerTest, WithoutASchedulerRequestsAreRefusedWithAnErrorAndHandlesStayHarmless) {
    engine::Object::Destroy(&schedulerObject_);
    Frames(1);
    engine::LogCapture log;
    bool ran = false;
    // With a scheduler, a zero duration would call the setter within the call, so an untouched
    // flag shows that the request was refused outright.
    IEasingCoroutine refused = EasingManager::DoFloat(0, 1, 0, [&](float) { ran = true; });
    EXPECT_TRUE(log.Contains("No EasingManager exists", engine::LogLevel::Error));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(refused.IsActive());
    refused.SetOnFinish([&] { ran = true; }).SetEasing(EasingType::BackIn).Stop();
    Frames(2);
    EXPECT_FALSE(ran);
}

// The fixture's own scheduler is still alive, but tasks of the destroyed one aren't handed over to
// it.
TEST_F(EasingManagerTest, TasksRunOnTheSchedulerCreatedLast) {
    auto& later = engine::GameObject::Create("second scheduler").AddComponent<EasingManager>();
    EXPECT_EQ(EasingManager::instance.get(), &later);
    bool done = false;
    IEasingCoroutine wait = EasingManager::DoAfter(0.25f, [&] { done = true; });
    engine::Object::Destroy(&later.gameObject());
    Frames(4);
    EXPECT_FALSE(done) << "the task went with the scheduler it ran on";
    EXPECT_FALSE(wait.IsActive());
}

TEST_F(EasingManagerTest, TasksPauseWhileTheSchedulerIsInactiveAndGoOnWhenItReturns) {
    int steps = 0;
    // Ten seconds is far longer than the test runs, so the step count can't be cut short by the
    // tween ending.
    EasingManager::DoFloat(0, 1, 10, [&](float) { ++steps; });
    Frames(2);
    schedulerObject_.SetActive(false);
    Frames(3);
    EXPECT_EQ(steps, 2);
    schedulerObject_.SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 4);
    scheduler_.SetEnabled(false);  // a disabled component keeps its stepping, as coroutines do
    scheduler_.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(steps, 5) << "re-enabling must not start a second stepping loop";
}

TEST_F(EasingManagerTest, ASchedulerDestroyedByItsOwnTaskDuringAPassEndsTheRestSafely) {
    auto& scenes = engine::SceneManager::instance();
    // This scene owns its scheduler, so that loading another scene destroys it.
    scenes.RegisterScene("Menu", [](engine::Scene&) {
        engine::GameObject::Create("Easing Manager").AddComponent<EasingManager>();
    });
    scenes.RegisterScene("Elsewhere", [](engine::Scene&) {});
    scenes.LoadScene("Menu");
    ASSERT_TRUE(EasingManager::instance);
    std::vector<int> finished;
    // The first finish action loads a scene at once, which destroys the scheduler mid-pass.
    EasingManager::DoNextFrame().SetOnFinish([&] {
        finished.push_back(1);
        engine::SceneManager::instance().LoadScene("Elsewhere");
    });
    // Due in the same pass as the first task. Its action must not run, since its scheduler is gone
    // by the time its turn comes.
    EasingManager::DoNextFrame().SetOnFinish([&] { finished.push_back(2); });
    Frames(2);
    EXPECT_EQ(finished, std::vector<int>{1});
    EXPECT_EQ(EasingManager::runningCount(), 0u);
}

}  // namespace
}  // namespace Halcyon::Easing

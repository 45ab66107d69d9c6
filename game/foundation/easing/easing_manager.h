#pragma once
// EasingManager: the game's scheduler of timed actions and tweens, a scene component. Every
// timed effect of the game goes through it:
//   EasingManager::DoAfter(0.5f, action);                         // seconds of game time
//   EasingManager::DoAfter(0.5f, action, true);                   // seconds of real time
//   EasingManager::DoNextFrame().SetOnFinish(action);
//   EasingManager::DoAfter([&] { return ready; }).SetOnFinish(action);
//   handle = EasingManager::DoFloat(0, 1, 0.3f, setter).SetEasing(EasingType::SineOut);
//
// Each request makes a task (empty_coroutine.h) and runs its first step at once, inside the call;
// the handle returned (i_easing_coroutine.h) is generation-checked, so one kept after its task
// ended is harmless. Tasks run on `instance`, the most recently created scheduler; without one a
// request is refused with an error. When the scheduler goes, its tasks end without their finish
// actions.
//
// Order within the engine's frame (engine/core/runtime.h): the scheduler resumes its tasks in the
// engine's coroutine pass, which follows every component's Update and precedes LateUpdate, and
// resumes NextFixedFrame tasks right after each physics step, from two resumable tasks of its own
// (so the engine's frame order is the one place that decides when). A task is never resumed in
// the frame (or physics step) in which it was created; tasks due in one pass resume in the order
// they were created. Game-time tasks read the frame's scaled delta (0 at time scale 0); real-time
// tasks its real delta. A task whose step throws ends alone, logged, without its finish action.
//
// Steps allocate nothing, nor do requests once warm: a task's memory is reused by the next task of
// its size (empty_coroutine.h); only a closure too large for std::function's own room (more than
// two pointers, or not trivially copyable) allocates.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace Halcyon::Easing {

class EmptyCoroutine;

namespace detail {
class TaskSchedule;
}

class EasingManager : public engine::Behaviour {
public:
    // The scheduler every task runs on: the one created last, empty once it is destroyed.
    static engine::Ref<EasingManager> instance;

    EasingManager();
    ~EasingManager() override;

    // A FloatEasingCoroutine delivering each step's value to `action`.
    static IEasingCoroutine DoFloat(float from, float to, float duration, std::function<void(float)> action,
                                    float delay = 0);
    // A WaitCoroutine of `seconds` with `action` as its finish action.
    static IEasingCoroutine DoAfter(float seconds, std::function<void()> action, bool unscaledTime = false);
    // A WaitForConditionCoroutine; the caller sets the action with SetOnFinish.
    static IEasingCoroutine DoAfter(std::function<bool()> condition);
    // The caller sets the action with SetOnFinish.
    static IEasingCoroutine DoNextFrame();
    static IEasingCoroutine DoNextFixedFrame();

    // Runs the task's first step and schedules the rest on `instance`.
    static IEasingCoroutine StartCustomCoroutine(std::unique_ptr<EmptyCoroutine> task);
    // Ends the task without its finish action; nothing for an ended task or an empty handle.
    static void StopCustomCoroutine(IEasingCoroutine handle);

    // Tasks started and not yet ended, on every scheduler.
    static size_t runningCount();

    void OnEnable() override;

private:
    friend class IEasingCoroutine;
    static EmptyCoroutine* Resolve(IEasingCoroutine handle);

    engine::Coroutine StepEveryFrame();
    engine::Coroutine StepAfterEveryPhysicsStep();

    // Shared with the two stepping tasks, so that a scheduler destroyed by one of its own tasks
    // (an immediate scene load) does not pull the list from under the pass.
    std::shared_ptr<detail::TaskSchedule> schedule_;
    engine::CoroutineHandle frameLoop_;
    engine::CoroutineHandle fixedLoop_;
};

}  // namespace Halcyon::Easing

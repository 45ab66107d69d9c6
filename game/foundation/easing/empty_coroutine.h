#pragma once
// EmptyCoroutine: the base of every task the scheduler runs (see easing_manager.h).
//
// A task is a small state machine. The scheduler calls Begin() inside the call that creates the
// task (IsActive is already true then) and Resume() once per later frame, or after each later
// physics step for afterPhysicsStep() tasks, until one of them returns false: the task has
// ended. A task that returns false after running its finish action has finished normally.
// Tasks are owned by the scheduler; game code holds their IEasingCoroutine handles.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/animation_curve.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::Easing {

namespace detail {
class TaskSchedule;
}

class EmptyCoroutine {
public:
    virtual ~EmptyCoroutine() = default;
    // Tasks come and go hundreds of times a second (every hit flash is two), so their memory
    // is kept for the next task of the same size instead of going back to the heap: steady play
    // allocates no tasks. Main thread only, as the scheduler.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    // Keeps room for at least `count` tasks of that size to start at once without allocating
    // (asked again, it adds only what is missing): a crowd's flashes and squashes, made ready
    // before play rather than grown in a fight.
    static void ReserveMemory(std::size_t size, std::size_t count);

    EmptyCoroutine(const EmptyCoroutine&) = delete;
    EmptyCoroutine& operator=(const EmptyCoroutine&) = delete;

    bool IsActive() const { return isActive_; }
    void SetEasing(EasingType easingType) {
        easingType_ = easingType;
        useCurve_ = false;
    }
    void SetEasingCurve(engine::AnimationCurve curve) {
        easingCurve_ = std::move(curve);
        useCurve_ = true;
    }
    void SetOnFinish(std::function<void()> action) { finishCallback_ = std::move(action); }
    void SetUnscaledTime(bool unscaledTime) { unscaledTime_ = unscaledTime; }
    // Only tweens read the delay.
    void SetDelay(float delay) { delay_ = delay; }

    // Resumed right after physics steps instead of once per frame.
    virtual bool afterPhysicsStep() const { return false; }

protected:
    EmptyCoroutine() = default;

    // The first step; true to be resumed.
    virtual bool Begin() { return true; }
    // A later step; true to be resumed again.
    virtual bool Resume() = 0;

    // This step's real-time delta when counting real time, else its game-time delta.
    float StepDelta() const;
    // Runs the finish action, if one is set.
    void RunFinishAction();
    // Stop() was called, possibly by something this step called: the step must end the task
    // without doing anything more.
    bool stopped() const { return ended_; }

    bool isActive_ = false;
    std::function<void()> finishCallback_;
    EasingType easingType_ = EasingType::Linear;
    float delay_ = -1;  // = -1  no delay
    bool unscaledTime_ = false;
    bool useCurve_ = false;
    engine::AnimationCurve easingCurve_;

private:
    friend class EasingManager;
    friend class detail::TaskSchedule;
    uint32_t slot_ = 0;        // in the table behind the handles
    uint64_t lastStep_ = 0;  // frame, or physics step, of the last step
    bool ended_ = false;
};

}  // namespace Halcyon::Easing

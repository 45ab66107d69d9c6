#pragma once
// IEasingCoroutine: the handle of one scheduled task or tween, as EasingManager hands it out.
//
// A handle is an index and a generation into the scheduler's table of live tasks, so a handle
// kept after its task has ended (or a default, empty one) is harmless: IsActive() is false and
// the setters and Stop do nothing. The setters return the handle, so calls chain:
//   EasingManager::DoAfter(0.3f, action).SetUnscaledTime(true);
// The task's first step has already run when the handle is returned; chained settings take
// effect from its second step on.

#include <cstdint>
#include <functional>

#include "engine/core/animation_curve.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::Easing {

class EmptyCoroutine;

class IEasingCoroutine {
public:
    IEasingCoroutine() = default;

    // True from the task's first step until it finishes or is stopped.
    bool IsActive() const;
    // The kind of easing of a tween; switches an authored curve off.
    IEasingCoroutine SetEasing(EasingType easingType) const;
    // An authored curve from progress to eased progress, used instead of the easing kind.
    IEasingCoroutine SetEasingCurve(engine::AnimationCurve curve) const;
    // Run once when the task finishes normally; a later call replaces an earlier one.
    IEasingCoroutine SetOnFinish(std::function<void()> action) const;
    // Count real time instead of game time, from the next step on.
    IEasingCoroutine SetUnscaledTime(bool unscaledTime) const;
    // Hold a tween for that many seconds, counted from its next step.
    IEasingCoroutine SetDelay(float delay) const;
    // Ends the task now, without its finish action; the target keeps its last value.
    void Stop() const;

private:
    friend class EasingManager;
    IEasingCoroutine(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    EmptyCoroutine* task() const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: empty; slots start at generation 1
};

}  // namespace Halcyon::Easing

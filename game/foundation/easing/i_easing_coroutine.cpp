/*
 * Forwards calls on a handle to the task behind it, looked up anew each time, so no task pointer
 * outlives a call.
 */
#include "game/foundation/easing/i_easing_coroutine.h"

#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/easing/empty_coroutine.h"

namespace Halcyon::Easing {

// A default handle carries generation 0, which ReleaseSlot skips when the counter wraps, so it
// resolves to null even while slot 0 is in use.
EmptyCoroutine* IEasingCoroutine::task() const { return EasingManager::Resolve(*this); }

bool IEasingCoroutine::IsActive() const {
    EmptyCoroutine* t = task();
    return t && t->IsActive();
}

IEasingCoroutine IEasingCoroutine::SetEasing(EasingType easingType) const {
    if (EmptyCoroutine* t = task()) t->SetEasing(easingType);
    return *this;
}

IEasingCoroutine IEasingCoroutine::SetEasingCurve(engine::AnimationCurve curve) const {
    if (EmptyCoroutine* t = task()) t->SetEasingCurve(std::move(curve));
    return *this;
}

IEasingCoroutine IEasingCoroutine::SetOnFinish(std::function<void()> action) const {
    // If the task already ended in its first step, the handle is stale here and the action is
    // dropped without being run.
    if (EmptyCoroutine* t = task()) t->SetOnFinish(std::move(action));
    return *this;
}

IEasingCoroutine IEasingCoroutine::SetUnscaledTime(bool unscaledTime) const {
    if (EmptyCoroutine* t = task()) t->SetUnscaledTime(unscaledTime);
    return *this;
}

IEasingCoroutine IEasingCoroutine::SetDelay(float delay) const {
    if (EmptyCoroutine* t = task()) t->SetDelay(delay);
    return *this;
}

void IEasingCoroutine::Stop() const { EasingManager::StopCustomCoroutine(*this); }

}  // namespace Halcyon::Easing

/*
 * Steps a tween from its start value to its end value. Begin and Resume advance the clock,
 * Continue tests for the end, and values go out through Deliver, whose false return ends the tween
 * at once. The scheduler reads a false result from Begin or Resume as the end of the task.
 */
#include "game/foundation/easing/easing_coroutine.h"

#include "engine/core/log.h"
#include "game/foundation/easing/easing_functions.h"

namespace Halcyon::Easing {

template <class T>
EasingCoroutine<T>::EasingCoroutine(T from, T to, float duration, float delay, Callback callback)
    : from_(from), to_(to), duration_(duration), callback_(std::move(callback)) {
    delay_ = delay;
}

template <class T>
void EasingCoroutine<T>::BindTo(engine::Object& target) {
    target_ = &target;
    bound_ = true;
}

template <class T>
bool EasingCoroutine<T>::Begin() {
    time_ = 0;
    return Continue();
}

template <class T>
bool EasingCoroutine<T>::Resume() {
    float delta = StepDelta();
    // With a delay of 0.1 and steps of 0.06, the first step leaves 0.04 and holds; the second
    // leaves -0.02 and adds its whole 0.06 to the elapsed time.
    if (delay_ > 0) {
        delay_ -= delta;
        if (delay_ > 0) return Continue();
    }
    time_ += delta;
    if (!Deliver(Lerp(from_, to_, Ease(time_ / duration_)))) return false;
    return Continue();
}

template <class T>
bool EasingCoroutine<T>::Continue() {
    if (time_ < duration_) return true;
    // An authored curve says where the tween ends (a throw that comes back ends at its start);
    // the easing kinds all end on the target.
    if (!Deliver(useCurve_ ? Lerp(from_, to_, Ease(1)) : to_)) return false;
    // Reached only after a successful delivery, so a callback that stops the tween on its last
    // value also suppresses the finish action.
    RunFinishAction();
    return false;
}

template <class T>
bool EasingCoroutine<T>::Deliver(const T& value) {
    // An empty reference alone could also mean that BindTo was never called, hence the separate
    // flag.
    if (bound_ && !target_) {
        engine::Log::Warning("A tween ended early: the object it animates no longer exists");
        return false;
    }
    if (callback_) callback_(value);
    return !stopped();
}

template <class T>
float EasingCoroutine<T>::Ease(float progress) const {
    return useCurve_ ? easingCurve_.Evaluate(progress) : EasingFunctions::ApplyEasing(progress, easingType_);
}

// The member bodies live in this source file, so a new value type needs a line here and a matching
// extern declaration in the header.
template class EasingCoroutine<float>;
template class EasingCoroutine<engine::Vector2>;
template class EasingCoroutine<engine::Vector3>;
template class EasingCoroutine<engine::Color>;

}  // namespace Halcyon::Easing

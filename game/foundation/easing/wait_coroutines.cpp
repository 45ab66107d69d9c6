/*
 * Resume steps of the waiting tasks; the inherited Begin only asks to be resumed, so no finish
 * action runs inside the creating call.
 */
#include "game/foundation/easing/wait_coroutines.h"

namespace Halcyon::Easing {

bool NextFrameCoroutine::Resume() {
    RunFinishAction();
    return false;
}

bool NextFixedFrameCoroutine::Resume() {
    RunFinishAction();
    return false;
}

WaitCoroutine::WaitCoroutine(float duration, bool unscaledTime) : duration_(duration) {
    unscaledTime_ = unscaledTime;
}

bool WaitCoroutine::Resume() {
    time_ += StepDelta();
    // With a duration of 0.05 and steps of 0.02, the sums 0.02 and 0.04 wait on and 0.06 finishes.
    if (time_ < duration_) return true;
    RunFinishAction();
    return false;
}

WaitForConditionCoroutine::WaitForConditionCoroutine(std::function<bool()> condition)
    : condition_(std::move(condition)) {}

bool WaitForConditionCoroutine::Resume() {
    bool met = condition_();
    // The condition may have stopped this very task; its result must then be ignored.
    if (stopped()) return false;
    if (!met) return true;
    RunFinishAction();
    return false;
}

}  // namespace Halcyon::Easing

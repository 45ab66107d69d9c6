#include "game/foundation/easing/empty_coroutine.h"

#include "engine/core/time.h"

namespace Halcyon::Easing {

float EmptyCoroutine::StepDelta() const {
    return unscaledTime_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void EmptyCoroutine::RunFinishAction() {
    // Moved out first: the action may replace itself through the task's handle.
    std::function<void()> action = std::move(finishCallback_);
    if (action) action();
}

}  // namespace Halcyon::Easing

#pragma once
// The waiting tasks: an action on the next frame, after the next physics step, after a number of
// seconds, or once a condition holds. Each runs its finish action when it is over. Made by
// EasingManager's DoNextFrame, DoNextFixedFrame and DoAfter.

#include <functional>

#include "game/foundation/easing/empty_coroutine.h"

namespace Halcyon::Easing {

class NextFrameCoroutine final : public EmptyCoroutine {
private:
    bool Resume() override;
};

class NextFixedFrameCoroutine final : public EmptyCoroutine {
public:
    bool afterPhysicsStep() const override { return true; }

private:
    bool Resume() override;
};

// Ends at the first frame at which the elapsed time reaches the duration; a game-time wait does
// not progress at time scale 0, and a wait of 0 seconds ends on the next frame.
class WaitCoroutine final : public EmptyCoroutine {
public:
    explicit WaitCoroutine(float duration, bool unscaledTime = false);

private:
    bool Resume() override;
    float duration_;
    float time_ = 0;  // elapsed seconds
};

// The condition is first tested one frame after creation, then once per frame, also at time
// scale 0.
class WaitForConditionCoroutine final : public EmptyCoroutine {
public:
    explicit WaitForConditionCoroutine(std::function<bool()> condition);

private:
    bool Resume() override;
    std::function<bool()> condition_;
};

}  // namespace Halcyon::Easing

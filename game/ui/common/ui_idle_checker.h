#pragma once
// UIIdleChecker: the one idle timer of the menu windows and the end screens. A window starts it
// when it opens; left open and untouched that long in real time (frozen game time does not stop
// it; a key, a finger, the mouse's button or the gamepad starts the count again) the window
// becomes idle, and closing an idle window shows one interstitial. Starting it again cancels the
// previous timer, so only the window on top counts.

#include <functional>

#include "game/foundation/easing/i_easing_coroutine.h"

namespace Halcyon::UI {

class UIIdleChecker {
public:
    static constexpr float kDefaultIdleDuration = 150;

    // A duration above 0 becomes the duration of this and later timers.
    static void Start(float duration = -1, std::function<void()> onIdleReached = {});
    static void Stop();
    static bool IsIdle() { return isIdle_; }
    static float IdleDuration() { return idleDuration_; }

    // What a window's Close does: one interstitial if it became idle, then the timer stops.
    static void ShowInterIfIdleAndStop();

private:
    static float idleDuration_;
    static bool isIdle_;
    static Easing::IEasingCoroutine idleTween_;
};

}  // namespace Halcyon::UI

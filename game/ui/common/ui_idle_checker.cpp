#include "game/ui/common/ui_idle_checker.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/services/ads/ads_manager.h"

namespace Halcyon::UI {

float UIIdleChecker::idleDuration_ = UIIdleChecker::kDefaultIdleDuration;
bool UIIdleChecker::isIdle_ = false;
Easing::IEasingCoroutine UIIdleChecker::idleTween_;

namespace {

// A key, a finger, the mouse's button or the gamepad in use this frame.
bool Touched() {
    namespace Input = engine::Input;
    if (Input::anyKey() || !Input::pointers().empty() || Input::gamepadStick() != engine::Vector2{}) return true;
    for (int b = 0; b < int(engine::GamepadButton::Count); ++b)
        if (Input::GetGamepadButton(engine::GamepadButton(b))) return true;
    return false;
}

}  // namespace

void UIIdleChecker::Start(float duration, std::function<void()> onIdleReached) {
    Stop();
    if (duration > 0) idleDuration_ = duration;
    // Idle is untouched: real time counts from the last input, checked once a frame.
    idleTween_ = Easing::EasingManager::DoAfter([since = engine::Time::unscaledTime()]() mutable {
                     double now = engine::Time::unscaledTime();
                     if (Touched()) since = now;
                     return now - since >= idleDuration_;
                 }).SetOnFinish([onIdleReached = std::move(onIdleReached)] {
        isIdle_ = true;
        if (onIdleReached) onIdleReached();
    });
}

void UIIdleChecker::Stop() {
    if (idleTween_.IsActive()) idleTween_.Stop();
    idleTween_ = {};
    isIdle_ = false;
}

void UIIdleChecker::ShowInterIfIdleAndStop() {
    // Read before Stop, which clears the flag.
    if (isIdle_) AdsManager::ShowInterAd();
    Stop();
}

}  // namespace Halcyon::UI

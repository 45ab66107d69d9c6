/*
 * All state is static, so every caller shares one timer: Start replaces the pending one through
 * Stop, and its expiry sets the idle flag that closing a window consults.
 */
#include "game/ui/common/ui_idle_checker.h"

#include "game/foundation/easing/easing_manager.h"
#include "game/services/ads/ads_manager.h"

namespace Halcyon::UI {

float UIIdleChecker::idleDuration_ = UIIdleChecker::kDefaultIdleDuration;
bool UIIdleChecker::isIdle_ = false;
Easing::IEasingCoroutine UIIdleChecker::idleTween_;

void UIIdleChecker::Start(float duration, std::function<void()> onIdleReached) {
    Stop();
    // The duration sticks: after Start(60), a plain Start() also waits 60 seconds.
    if (duration > 0) idleDuration_ = duration;
    idleTween_ = Easing::EasingManager::DoAfter(
        idleDuration_,
        [onIdleReached = std::move(onIdleReached)] {
            isIdle_ = true;
            if (onIdleReached) onIdleReached();
        },
        true);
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

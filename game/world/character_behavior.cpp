#include "game/world/character_behavior.h"

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/settings/game_settings.h"

namespace Halcyon {

namespace {
constexpr int SPEED_HASH = engine::Animator::StringToHash("Speed");
constexpr int DEFEAT_HASH = engine::Animator::StringToHash("Defeat");
constexpr int REVIVE_HASH = engine::Animator::StringToHash("Revive");
constexpr int OVERLAY_HASH = engine::Shader::PropertyToID("_Overlay");
constexpr float kFlashHalf = 0.05f;
}  // namespace

void CharacterBehavior::SetSpeed(float speed) {
    if (animator) animator->SetFloat(SPEED_HASH, speed);
}

void CharacterBehavior::SetLocalScale(engine::Vector3 scale) { transform().SetLocalScale(scale); }

void CharacterBehavior::PlayReviveAnimation() {
    if (animator) animator->SetTrigger(REVIVE_HASH, "Revive");
}

void CharacterBehavior::PlayDefeatAnimation() {
    if (animator) animator->SetTrigger(DEFEAT_HASH, "Defeat");
}

void CharacterBehavior::SetSortingOrder(int order) {
    if (playerSpriteRenderer) playerSpriteRenderer->SetSortingOrder(order);
}

// One flash runs at a time, so its closures capture only `this` and fit std::function's inline
// storage: a hit in a crowd allocates nothing. The tween ends with the character (OnDestroy).
void CharacterBehavior::FlashHit(std::function<void()> onFinish) {
    if (damageCoroutine.IsActive() || !playerSpriteRenderer) return;
    playerSpriteRenderer->material();  // the sprite's own copy, so the tint stays on this character
    flashMaterial_ = playerSpriteRenderer->sharedMaterial();
    flashMaterial_->SetColor(OVERLAY_HASH, hitColor.WithAlpha(0));
    flashFinish_ = std::move(onFinish);
    damageCoroutine =
        Easing::EasingExtensions::DoColor(flashMaterial_, OVERLAY_HASH, Settings::FlashPeak(hitColor), kFlashHalf).SetOnFinish([this] {
            damageCoroutine = Easing::EasingExtensions::DoColor(flashMaterial_, OVERLAY_HASH, hitColor.WithAlpha(0), kFlashHalf)
                                  .SetOnFinish([this] {
                                      std::function<void()> finish = std::move(flashFinish_);
                                      flashFinish_ = nullptr;
                                      if (finish) finish();
                                  });
        });
}

void CharacterBehavior::OnDestroy() { Easing::EasingExtensions::StopIfExists(damageCoroutine); }

}  // namespace Halcyon

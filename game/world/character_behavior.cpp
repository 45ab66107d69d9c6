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

void CharacterBehavior::FlashHit(std::function<void()> onFinish) {
    if (damageCoroutine.IsActive() || !playerSpriteRenderer) return;
    playerSpriteRenderer->material();  // the sprite's own copy, so the tint stays on this character
    std::shared_ptr<engine::Material> material = playerSpriteRenderer->sharedMaterial();
    material->SetColor(OVERLAY_HASH, hitColor.WithAlpha(0));
    engine::Ref<CharacterBehavior> self(*this);
    damageCoroutine =
        Easing::EasingExtensions::DoColor(material, OVERLAY_HASH, Settings::FlashPeak(hitColor), kFlashHalf).SetOnFinish([self, material, onFinish] {
            if (!self) return;
            self->damageCoroutine = Easing::EasingExtensions::DoColor(material, OVERLAY_HASH, self->hitColor.WithAlpha(0),
                                                                      kFlashHalf)
                                        .SetOnFinish(onFinish);
        });
}

}  // namespace Halcyon

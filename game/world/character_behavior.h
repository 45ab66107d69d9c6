#pragma once
// CharacterBehavior: the visual object of a character, a child of the player. The player drives
// it through the animator's parameters (float "Speed": 1 walking, 0 standing; triggers "Defeat"
// and "Revive"), its facing (local scale x = -1 faces left), its drawing order, and a hit flash:
// the sprite's "_Overlay" tint rises to hitColor in 0.05 s and falls back in 0.05 s. A hit that
// comes while a flash runs does not start another.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Animator;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace Halcyon {

class CharacterBehavior : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::SpriteRenderer> playerSpriteRenderer;
    engine::Ref<engine::Animator> animator;
    engine::Color hitColor = {1, 0.25f, 0.2f, 1};

    void SetSpeed(float speed);
    void SetLocalScale(engine::Vector3 scale);
    void PlayReviveAnimation();
    void PlayDefeatAnimation();
    void SetSortingOrder(int order);
    // onFinish runs when the flash has faded; not at all when this hit started no flash.
    void FlashHit(std::function<void()> onFinish = {});
    bool IsFlashing() const { return damageCoroutine.IsActive(); }

    void OnDestroy() override;

private:
    Easing::IEasingCoroutine damageCoroutine;
    std::shared_ptr<engine::Material> flashMaterial_;  // the sprite's own copy, while a flash runs
    std::function<void()> flashFinish_;
};

}  // namespace Halcyon

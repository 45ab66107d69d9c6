/*
 * Grows and shrinks a star by easing its local scale. Spawn, Hide and Clear share the one easing
 * handle, and each stops the running easing before it sets the scale anew, so two never pull at
 * the same transform.
 */
#include "game/abilities/stars/shooting_star_projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::Abilities {

using Easing::EasingExtensions::DoLocalScale;
using Easing::EasingExtensions::StopIfExists;

void ShootingStarProjectile::Spawn() {
    StopIfExists(scaleEasing);
    transform().SetLocalScale({0, 0, 0});
    float size = PlayerMultipliers::Size();
    scaleEasing = DoLocalScale(transform(), {size, size, size}, kScaleSeconds).SetEasing(Easing::EasingType::SineOut);
}

void ShootingStarProjectile::Hide() {
    StopIfExists(scaleEasing);
    // The finish callback holds a reference it can test, because the star may be gone by the time
    // the shrinking ends.
    engine::Ref<engine::GameObject> object = &gameObject();
    scaleEasing = DoLocalScale(transform(), {0, 0, 0}, kScaleSeconds).SetEasing(Easing::EasingType::SineIn).SetOnFinish([object] {
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    });
}

void ShootingStarProjectile::Clear() {
    // Also drops a pending Hide.
    StopIfExists(scaleEasing);
    transform().SetLocalScale({1, 1, 1});
    gameObject().SetActive(false);
}

void ShootingStarProjectile::OnDestroy() { StopIfExists(scaleEasing); }

}  // namespace Halcyon::Abilities

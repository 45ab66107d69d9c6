/*
 * Scales, rolls and bounds a boulder whose movement comes from CameraSpaceProjectile. SetData
 * stores the level's numbers and a first scale without the player's factor; Update then sets the
 * full scale every frame, so a change in level or factor shows on the next one.
 */
#include "game/abilities/bouncing/boulder_projectile_behavior.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"

namespace Halcyon::Abilities {

void BoulderProjectileBehavior::SetData(float size, float damageMultiplier, float speed, float angularSpeed) {
    transform().SetLocalScale({size, size, size});
    DamageMultiplier = damageMultiplier;
    Size = size;
    AngularSpeed = angularSpeed;
    Speed = speed;
    KickBack = kickBack;
}

void BoulderProjectileBehavior::Update() {
    CameraSpaceProjectile::Update();
    float scale = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({scale, scale, scale});
    if (engine::Transform* look = boulderTransform.get()) {
        // Heading right needs a negative turn: 180 degrees a second at factor 1 over a 0.02 second
        // frame gives -3.6 degrees. With no sideways movement there is no roll.
        float sign = Direction.x > 0 ? 1.f : Direction.x < 0 ? -1.f : 0.f;
        float turn = -sign * engine::Time::deltaTime() * AngularSpeed * PlayerMultipliers::ProjectileSpeed();
        look->SetLocalRotation(look->localRotation() + turn);
    }
}

engine::Rect BoulderProjectileBehavior::GetBounds() const {
    engine::Transform* look = boulderTransform.get();
    engine::Vector3 at = look ? look->position() : transform().position();
    return {at.x - Size / 2, at.y - Size / 2, Size, Size};
}

}  // namespace Halcyon::Abilities

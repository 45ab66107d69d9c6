#pragma once
// BoulderProjectileBehavior: the one boulder of the rolling stone and the mace ball, a
// camera-space projectile (camera_space_projectile.h) that bounces inside the view for the rest
// of the run. Each frame, after the move and the bounce, its scale follows the player's
// SizeMultiplier and its look (boulderTransform) rolls by AngularSpeed x the player's
// ProjectileSpeedMultiplier degrees a second: clockwise while it heads right, counter-clockwise
// while it heads left. Its bounds are a square of side Size (without the player's factor)
// centred on the look.

#include "engine/core/object.h"
#include "game/abilities/projectiles/camera_space_projectile.h"

namespace engine {
class Transform;
}

namespace Halcyon::Abilities {

class BoulderProjectileBehavior : public CameraSpaceProjectile {
public:
    // Authored on the template.
    bool kickBack = true;                             // = true  its hits push enemies away from the player
    engine::Ref<engine::Transform> boulderTransform;  // the rolling look

    float Size = 1;          // scale, before the player's factor
    float AngularSpeed = 180;  // degrees per second, before the player's projectile speed factor

    void SetData(float size, float damageMultiplier, float speed, float angularSpeed);

    engine::Rect GetBounds() const override;
    void Update() override;
};

}  // namespace Halcyon::Abilities

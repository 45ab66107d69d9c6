#pragma once
// IceShardProjectileBehavior: a shard of the ice shard and silver stakes abilities, a camera-space
// projectile (camera_space_projectile.h) that bounces inside the view, turned every frame so its
// up axis points along its flight. Its bounds for the bounce start at the centre of its box
// collider and reach out by the box's size turned with the shard: the shard's leading end meets
// the right and top walls, its centre the left and bottom ones.

#include "engine/core/object.h"
#include "game/abilities/projectiles/camera_space_projectile.h"

namespace engine {
class BoxCollider2D;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class IceShardProjectileBehavior : public CameraSpaceProjectile {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider;  // authored
    engine::Ref<engine::TrailRenderer> trail;       // optional: cleared at every launch

    // Scale := size x the player's SizeMultiplier; the damage factor and the speed as given.
    void SetData(float size, float damageMultiplier, float speed);
    // From the point along the direction, trail cleared (the owning ability's launch).
    void Launch(engine::Vector2 from, engine::Vector2 direction);

    engine::Rect GetBounds() const override;
    void Update() override;
};

}  // namespace Halcyon::Abilities

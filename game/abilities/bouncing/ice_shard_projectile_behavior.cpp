/*
 * Sets up, launches and turns a shard, leaving its movement and bouncing to CameraSpaceProjectile.
 * That base asks GetBounds for the shard's extent, which depends on the rotation Launch and Update
 * keep in line with Direction.
 */
#include "game/abilities/bouncing/ice_shard_projectile_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"

namespace Halcyon::Abilities {

void IceShardProjectileBehavior::SetData(float size, float damageMultiplier, float speed) {
    float scale = size * PlayerMultipliers::Size();
    transform().SetLocalScale({scale, scale, scale});
    DamageMultiplier = damageMultiplier;
    Speed = speed;
}

void IceShardProjectileBehavior::Launch(engine::Vector2 from, engine::Vector2 direction) {
    ProjectileBehavior::Init();
    transform().SetPosition({from.x, from.y, 0});
    Direction = {direction.x, direction.y, 0};
    transform().SetRotation(LaunchDirections::UpFacingDegrees(direction));
    // Cleared after the move, so no streak is drawn from where the shard last flew.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
}

void IceShardProjectileBehavior::Update() {
    CameraSpaceProjectile::Update();
    // Set after the base update, so a bounce in this frame already shows in the heading.
    transform().SetRotation(LaunchDirections::UpFacingDegrees({Direction.x, Direction.y}));
}

engine::Rect IceShardProjectileBehavior::GetBounds() const {
    engine::Vector3 at = transform().position();
    engine::Vector2 size{0, 0};
    if (engine::BoxCollider2D* box = boxCollider.get()) {
        engine::Rect world = box->bounds();
        at = {world.center().x, world.center().y, 0};
        engine::Vector3 scale = transform().lossyScale();
        size = {box->size().x * scale.x, box->size().y * scale.y};
    }
    float a = transform().rotation() * std::numbers::pi_v<float> / 180;
    float c = std::cos(a), s = std::sin(a);
    // Width and height carry a sign: a 0.16 by 0.5 box gives (0.16, 0.5) at 0 degrees and (-0.5,
    // 0.16) at 90, reaching left from the centre.
    return {at.x, at.y, size.x * c - size.y * s, size.x * s + size.y * c};
}

}  // namespace Halcyon::Abilities

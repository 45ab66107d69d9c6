/*
 * Flies a pooled ray along a shrinking spiral around a fixed centre. Spawn captures the size,
 * duration and centre for the whole flight, then Update advances it through Step until time runs
 * out. The owner must set the public fields before Spawn, which reads them at once.
 */
#include "game/abilities/rays/eclipse_ray_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/rays/ray_targets.h"

namespace Halcyon::Abilities {

void EclipseRayProjectileBehavior::Spawn(float startingAngle) {
    ProjectileBehavior::Init();
    float size = PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    KickBack = false;
    startingAngle_ = startingAngle;
    t_ = 0;
    duration_ = ProjectileLifetime * PlayerMultipliers::Duration();
    centre_ = PlayerPosition();
    reach_ = InitialRadius * size;
    r_ = reach_;
    moving_ = true;
    Step();  // the first frame's step, at once
}

// The frame after the spiral reached its end, the ray goes; until then it steps on.
void EclipseRayProjectileBehavior::Update() {
    if (!moving_) return;
    if (t_ >= duration_) {
        // The state is settled and the object inactive before listeners run, so they see a ray
        // already out of play.
        moving_ = false;
        gameObject().SetActive(false);
        onFinished.Invoke(*this);
        return;
    }
    Step();
}

void EclipseRayProjectileBehavior::Step() {
    float dt = engine::Time::deltaTime();
    t_ += dt;
    // Linear shrink: reach 3 over 2 s loses 1.5 units per second, arriving at the centre as t_
    // reaches duration_.
    r_ -= dt * reach_ / duration_;
    float degrees = startingAngle_ + t_ * AngularSpeed * PlayerMultipliers::ProjectileSpeed();
    engine::Vector2 p = centre_ + LaunchDirections::TurnedUp(degrees) * r_;
    transform().SetPosition({p.x, p.y, 0});
}

void EclipseRayProjectileBehavior::Disable() {
    moving_ = false;
    gameObject().SetActive(false);
}

}  // namespace Halcyon::Abilities

#pragma once
// EclipseRayProjectileBehavior: a lunar projector's ray. Spawn(startingAngle) fixes a centre (the
// player's position at that moment) and spirals the ray in on it: each frame, the first included,
// t grows by the frame's time, r shrinks from R = InitialRadius x the size factor by R / duration
// per second, and the ray stands at centre + (up turned by startingAngle + t x AngularSpeed x the
// projectile speed factor) x r; duration = ProjectileLifetime x the duration factor. On the
// frame after t reaches the duration it goes back to its pool and raises onFinished. It hurts what
// it touches as any projectile does, without knock-back. The spiral is stepped by the ray's own
// update (a volley of a dozen rays every two seconds starts no task, so allocates nothing).

#include "engine/core/event.h"
#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"

namespace Halcyon::Abilities {

class EclipseRayProjectileBehavior : public ProjectileBehavior {
public:
    float InitialRadius = 1;       // world units, before the size factor
    float ProjectileLifetime = 1;  // seconds, before the duration factor
    float AngularSpeed = 0;        // degrees per second, before the projectile speed factor

    engine::Event<EclipseRayProjectileBehavior&> onFinished;

    void Spawn(float startingAngle);
    // Stops the spiral; back to the pool without onFinished.
    void Disable();

    engine::Vector2 Centre() const { return centre_; }

    void Update() override;

private:
    void Step();

    bool moving_ = false;
    float startingAngle_ = 0, t_ = 0, duration_ = 1, reach_ = 1, r_ = 1;
    engine::Vector2 centre_{};
};

}  // namespace Halcyon::Abilities

#pragma once
// RecoilerProjectileBehavior: one blade of the Recoiler. Spawn(startingAngle) fixes its origin at
// the player's centre as it is then, and from the next frame on circles that origin at
// AngularSpeed x the player's ProjectileSpeedMultiplier degrees a second (read every frame),
// starting from the up vector turned by startingAngle, while its radius grows from 0 toward
// ProjectileTravelDistance x the player's SizeMultiplier over ProjectileLifetime x the player's
// DurationMultiplier seconds (both read once): fastest when it passes straight up or down, half
// as fast passing left or right. At the end it goes back to its pool and raises
// onRecoilerFinished. It hurts what it touches without knocking it back.
//
// The flight is stepped by the blade's own Update from the frame after Spawn on, rather than by
// a task of its own: a task per blade would allocate its frame at every launch.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"

namespace engine {
class Transform;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class RecoilerProjectileBehavior : public ProjectileBehavior {
public:
    // Authored on the template.
    engine::Ref<engine::Transform> spinner;    // optional: the look, spun as it flies
    float spinSpeed = 1080;                    // = 1080  degrees per second of the look's spin
    engine::Ref<engine::TrailRenderer> trail;  // optional: cleared at every launch

    // Set by the ability before Spawn.
    float ProjectileTravelDistance = 1;  // world units of the last radius, before the player's factor
    float ProjectileLifetime = 1;        // seconds, before the player's factor
    float Size = 1;                      // scale, before the player's factor
    float AngularSpeed = 180;            // degrees per second, before the player's factor

    engine::Event<RecoilerProjectileBehavior&> onRecoilerFinished;

    void Spawn(float startingAngle);
    // Stops the flight; back to the pool without onRecoilerFinished.
    void Disable();
    bool Flying() const { return flying_; }

    engine::Vector2 origin() const { return origin_; }
    float radius() const { return radius_; }

    void Update() override;

private:
    // One frame of the flight: the angle, the radius grown, the place; the end once it is over.
    void Move();

    // The movement task's state, fixed at Spawn but for t and the radius.
    bool flying_ = false;
    uint64_t spawnFrame_ = 0;  // the flight moves from the next frame on
    float startingAngle_ = 0;
    float t_ = 0;
    float duration_ = 1;
    float reach_ = 1;
    engine::Vector2 origin_{};
    float radius_ = 0;
};

}  // namespace Halcyon::Abilities

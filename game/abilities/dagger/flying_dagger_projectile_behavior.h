#pragma once
// FlyingDaggerProjectileBehavior: one dagger of the Flying Dagger ability. Spawn(force) stills its
// physics body (no velocity, no rotation) and applies the force as one impulse: from then on the
// body's own gravity and drag make it a toss that rises and falls back down, integrated by the
// physics step. ProjectileLifetime seconds of game time later (not stretched by the player's
// duration factor) it raises onFinished and goes back to its pool. Its hits knock back. The look
// turns along the flight, so the blade points the way it goes, up on the rise and down on the fall.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Rigidbody2D;
class Transform;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class FlyingDaggerProjectileBehavior : public ProjectileBehavior {
public:
    static constexpr int32_t FLYING_DAGGER_LAUNCH_HASH = Save::StringHash("Flying Dagger Launch");

    // Authored on the template.
    engine::Ref<engine::Rigidbody2D> physicsBody;  // dynamic, falls
    engine::Ref<engine::Transform> look;           // optional: turned along the flight
    engine::Ref<engine::TrailRenderer> trail;      // optional: cleared at every toss

    // Set by the ability before Spawn.
    float ProjectileLifetime = 1;  // seconds
    float Size = 1;                // scale, before the player's factor

    engine::Event<FlyingDaggerProjectileBehavior&> onFinished;

    void Spawn(engine::Vector2 force);
    // Stops its timer; back to the pool without onFinished.
    void Disable();

    void Update() override;

private:
    Easing::IEasingCoroutine movementCoroutine;
};

}  // namespace Halcyon::Abilities

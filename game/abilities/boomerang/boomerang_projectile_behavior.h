#pragma once
// BoomerangProjectileBehavior: one boomerang of the Boomerang ability. Spawn(direction) throws it
// from where it stands toward a point ProjectileTravelDistance x the player's SizeMultiplier x
// DurationMultiplier units along the direction, over ProjectileLifetime / the player's
// ProjectileSpeedMultiplier seconds of game time, its progress shaped by the authored curve
// `trajectiory`: the curve's value at the elapsed fraction is the fraction of the way out, so a
// curve rising to 1 and falling back to 0 brings it back to where it was thrown (not to where the
// player has gone since). When the throw ends it goes back to its pool and raises
// onBoomerangFinished. It hurts what it touches, out and back, without knocking it back.

#include <cstdint>

#include "engine/core/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Transform;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class BoomerangProjectileBehavior : public ProjectileBehavior {
public:
    static constexpr int32_t BOOMERANG_THROW_HASH = Save::StringHash("Boomerang Throw");

    // Authored on the template.
    engine::AnimationCurve trajectiory;         // elapsed fraction -> fraction of the way out
    engine::Ref<engine::Transform> spinner;     // optional: the look, spun as it flies
    float spinSpeed = 900;                      // = 900  degrees per second of the look's spin
    engine::Ref<engine::TrailRenderer> trail;   // optional: cleared at every throw

    // Set by the ability before Spawn.
    float ProjectileTravelDistance = 1;  // world units, before the player's factors
    float ProjectileLifetime = 1;        // seconds out and back, before the player's factor
    float Size = 1;                      // scale, before the player's factor

    engine::Event<BoomerangProjectileBehavior&> onBoomerangFinished;

    void Spawn(engine::Vector3 direction);
    // Stops the throw; back to the pool without onBoomerangFinished.
    void Disable();

    void Update() override;

private:
    Easing::IEasingCoroutine movementCoroutine;
};

}  // namespace Halcyon::Abilities

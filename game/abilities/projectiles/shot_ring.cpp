/*
 * Takes shots from the caller's pool one by one and launches them at evenly stepped angles.
 */
#include "game/abilities/projectiles/shot_ring.h"

#include "engine/core/random.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/foundation/pool/pool.h"

namespace Halcyon::Abilities {

void ShootRing(Pool::Pool<SimplePlayerProjectileBehavior>& shots, engine::Vector2 from, int count, float damageMultiplier,
               DamageSource source) {
    if (count < 1) return;
    float angle = engine::Random::gameplay().Range(0.f, 180.f);
    for (int j = 0; j < count; ++j) {
        // Stepped before launching: a draw of 10 with count 4 fires at 100, 190, 280 and 370
        // degrees.
        angle += 360.f / float(count);
        SimplePlayerProjectileBehavior* shot = shots.GetEntity();
        // When the pool yields nothing, the ring stays partial.
        if (!shot) return;
        shot->Init(from, LaunchDirections::TurnedUp(angle));
        shot->KickBack = false;
        shot->DamageMultiplier = damageMultiplier;
        shot->damageSource = source;
    }
}

}  // namespace Halcyon::Abilities

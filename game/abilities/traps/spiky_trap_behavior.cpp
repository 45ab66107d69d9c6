/*
 * Fits a mine with spikes: SetData keeps what the explosion will need and arms the mine through
 * its base class, and Burst later shoots the ring from the kept values.
 */
#include "game/abilities/traps/spiky_trap_behavior.h"

#include "engine/core/transform.h"
#include "game/abilities/projectiles/shot_ring.h"
#include "game/abilities/traps/spiky_trap_ability.h"

namespace Halcyon::Abilities {

void SpikyTrapBehavior::SetData(const SpikyTrapAbilityLevel& stage, Pool::Pool<SimplePlayerProjectileBehavior>& spikes) {
    spikesPool = &spikes;
    spikesCount = stage.spikesCount;
    spikeDamageMultiplier = stage.spikeDamage;
    // Armed last, once the values Burst reads are in place.
    Arm({.mineSize = stage.mineSize,
         .mineTriggerRadius = stage.mineTriggerRadius,
         .mineDamageRadius = stage.mineDamageRadius,
         .mineLifetime = stage.mineLifetime,
         .damage = stage.damage});
}

void SpikyTrapBehavior::Burst() {
    // Spikes carry the mine's damage source, so their hits count for the same ability.
    if (spikesPool) ShootRing(*spikesPool, engine::Vector2(transform().position()), spikesCount, spikeDamageMultiplier, damageSource);
}

}  // namespace Halcyon::Abilities

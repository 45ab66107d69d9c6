#pragma once
// A ring of straight shots (simple_player_projectile_behavior.h) bursting from a point: `count`
// shots at even angles, the first at a random angle in (0, 180] + 360 / count degrees, each
// speed, lifetime and scale from its template and the player's factors, none knocking back, each
// dealing the player's Damage x `damageMultiplier`. The shots are not tracked: they end as
// straight shots do. A ball lightning's release and a spiky trap's spikes.

#include "engine/core/vector_math.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Pool {
template <class T>
class Pool;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;

void ShootRing(Pool::Pool<SimplePlayerProjectileBehavior>& shots, engine::Vector2 from, int count, float damageMultiplier,
               DamageSource source);

}  // namespace Halcyon::Abilities

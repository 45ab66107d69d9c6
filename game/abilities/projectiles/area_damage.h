#pragma once
// A blast: every live enemy within the radius of the point (by its position, as the spawner's
// query measures) takes the player's Damage x the factor, credited to the source. One query per
// blast into a list kept for the purpose, so blasts allocate nothing once warm. Returns how many
// enemies it reached. The `except` enemy (one a strike has already hit) is spared.

#include "engine/core/vector_math.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::Abilities {

int DamageEnemiesInRadius(engine::Vector2 at, float radius, float damageMultiplier, DamageSource source,
                          const Enemy::EnemyBehavior* except = nullptr);

}  // namespace Halcyon::Abilities

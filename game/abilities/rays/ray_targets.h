#pragma once
// Where the rays look: the player's standing point (its position, not its centre) and the live
// enemy closest to a point. Both answer sensibly without a player or a spawner (tests of one ray).

#include "engine/core/vector_math.h"

namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::Abilities {

engine::Vector2 PlayerPosition();
// The closest enemy that is alive and is not `except`; null when there is none.
Enemy::EnemyBehavior* ClosestLiveEnemy(engine::Vector2 to, const Enemy::EnemyBehavior* except = nullptr);

}  // namespace Halcyon::Abilities

#include "game/abilities/rays/ray_targets.h"

#include "engine/core/transform.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

engine::Vector2 PlayerPosition() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? engine::Vector2(player->transform().position()) : engine::Vector2{};
}

// The one just dying may still be listed while its death is being told; then there is no answer
// this frame, and the asker looks again on the next.
Enemy::EnemyBehavior* ClosestLiveEnemy(engine::Vector2 to, const Enemy::EnemyBehavior* except) {
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    Enemy::EnemyBehavior* closest = spawner ? spawner->GetClosestEnemy(to) : nullptr;
    return closest && closest != except && closest->IsAlive() ? closest : nullptr;
}

}  // namespace Halcyon::Abilities

#include "game/abilities/projectiles/area_damage.h"

#include <vector>

#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

int DamageEnemiesInRadius(engine::Vector2 at, float radius, float damageMultiplier, DamageSource source,
                          const Enemy::EnemyBehavior* except) {
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    if (!spawner) return 0;
    // Pooled enemies that die here stay valid objects, so the list can be walked to its end. A
    // blast set off by a death inside this one gets a list of its own.
    static std::vector<Enemy::EnemyBehavior*> kept;
    static bool walking = false;
    std::vector<Enemy::EnemyBehavior*> own;
    std::vector<Enemy::EnemyBehavior*>& inside = walking ? own : kept;
    bool outermost = !walking;
    walking = true;
    spawner->GetEnemiesInRadius(at, radius, inside);
    PlayerBehavior* player = PlayerBehavior::Player();
    float damage = (player ? player->Damage() : 0) * damageMultiplier;
    int reached = 0;
    for (Enemy::EnemyBehavior* enemy : inside)
        if (enemy != except && enemy->IsAlive()) {
            enemy->TakeDamage(damage, source);
            ++reached;
        }
    if (outermost) walking = false;
    return reached;
}

}  // namespace Halcyon::Abilities

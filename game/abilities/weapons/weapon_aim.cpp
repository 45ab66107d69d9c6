/*
 * Turns the closest enemy's position into a direction for a weapon to strike along, and such a
 * direction into a rotation in degrees.
 */
#include "game/abilities/weapons/weapon_aim.h"

#include <cmath>
#include <numbers>

#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"

namespace Halcyon::Abilities {
namespace {
constexpr float kSamePoint = 1e-5f;
}

engine::Vector2 WeaponAim(engine::Vector2 from) {
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    Enemy::EnemyBehavior* enemy = spawner ? spawner->GetClosestEnemy(from) : nullptr;
    if (!enemy) return {0, 1};
    engine::Vector2 toward = enemy->Center() - from;
    if (toward.magnitude() <= kSamePoint) return {};
    return toward.normalized();
}

// atan2 takes y first: an aim of (0, 1) gives 90, (-1, 0) gives 180.
float AimDegrees(engine::Vector2 aim) { return std::atan2(aim.y, aim.x) * 180 / std::numbers::pi_v<float>; }

}  // namespace Halcyon::Abilities

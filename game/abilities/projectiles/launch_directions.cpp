/*
 * Turns random draws, enemy positions and angles into directions on the plane. The random and
 * aimed ones pass through Normalized, so callers get a unit vector or zero.
 */
#include "game/abilities/projectiles/launch_directions.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"

namespace Halcyon::Abilities::LaunchDirections {
namespace {
constexpr float kShortest = 1e-5f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180;
}  // namespace

engine::Vector2 Normalized(engine::Vector2 v) {
    float length = v.magnitude();
    if (length < kShortest) return {};
    return v / length;
}

engine::Vector2 RandomInCircle() { return Normalized(engine::Random::gameplay().insideUnitCircle()); }

engine::Vector2 RandomOnSphere() {
    engine::Vector3 p = engine::Random::gameplay().onUnitSphere();
    return Normalized({p.x, p.y});
}

engine::Vector2 TowardClosestEnemy(engine::Vector2 from) {
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    Enemy::EnemyBehavior* enemy = spawner ? spawner->GetClosestEnemy(from) : nullptr;
    if (!enemy) return RandomInCircle();
    // An enemy centred on the starting point gives the zero vector, not a random direction.
    return Normalized(enemy->Center() - from);
}

engine::Vector2 TurnedUp(float degrees) {
    float a = degrees * kDegrees;
    // 90 degrees gives (-1, 0), so positive angles turn left from up.
    return {-std::sin(a), std::cos(a)};
}

float UpFacingDegrees(engine::Vector2 direction) {
    if (direction.x == 0 && direction.y == 0) return 0;
    // Inverse of TurnedUp up to whole turns: (1, 0) gives 0 - 90 = -90. Results lie between -270
    // and 90.
    return std::atan2(direction.y, direction.x) / kDegrees - 90;
}

}  // namespace Halcyon::Abilities::LaunchDirections

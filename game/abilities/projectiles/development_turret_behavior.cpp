/*
 * Fires pooled bolts at the closest enemy on a fixed beat of game time. Awake builds the pool;
 * without a template there is none, and Update then finds no target and stays idle. Update decides
 * how many shots are due and how late each one is, and Fire launches them.
 */
#include "game/abilities/projectiles/development_turret_behavior.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/flow/run_stats.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {

DevelopmentTurretBehavior::DevelopmentTurretBehavior() = default;
// Defined here, where PoolComponent is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DevelopmentTurretBehavior::~DevelopmentTurretBehavior() = default;

void DevelopmentTurretBehavior::Awake() {
    if (!projectileTemplate) {
        engine::Log::Error("Development turret '" + gameObject().name() + "': no projectile template");
        return;
    }
    pool_ = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>(projectileTemplate, poolSize);
}

std::vector<engine::Ref<SimplePlayerProjectileBehavior>> DevelopmentTurretBehavior::Bolts() const {
    return pool_ ? pool_->entities() : std::vector<engine::Ref<SimplePlayerProjectileBehavior>>{};
}

void DevelopmentTurretBehavior::Update() {
    double now = engine::Time::time();
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    engine::Vector2 origin(transform().position());
    Enemy::EnemyBehavior* target = pool_ && spawner ? spawner->GetClosestEnemy(origin) : nullptr;
    if (!target) {
        hadTarget_ = false;
        return;
    }
    if (!hadTarget_) {  // the first shot after a spell without enemies leaves at once
        hadTarget_ = true;
        lastShot_ = now;
        Fire(origin, target->Center(), 0);
    }
    // With cooldown 0.3, the last shot due at 1.0 and now 1.7, shots due at 1.3 and 1.6 leave with
    // lateness 0.4 and 0.1. A cooldown of 0 would never advance lastShot_, hence the first test.
    while (cooldown > 0 && now > lastShot_ + cooldown) {
        Fire(origin, target->Center(), float(now - (lastShot_ + cooldown)));
        lastShot_ += cooldown;
    }
}

void DevelopmentTurretBehavior::Fire(engine::Vector2 origin, engine::Vector2 target, float lateness) {
    SimplePlayerProjectileBehavior* bolt = pool_->GetEntity();
    if (!bolt) return;
    engine::Vector2 aim = (target - origin).normalized();
    bolt->Init(origin, aim);
    // Has to follow Init, which sets both the start position and Speed: 0.1 s late at speed 9
    // starts 0.9 units along.
    bolt->transform().SetPosition(engine::Vector3(origin + aim * (lateness * bolt->Speed)));
    bolt->DamageMultiplier = damage;
    static const DamageSource kSource = RunStats::Source("Development Bolt");
    bolt->damageSource = kSource;
    ++shotsFired_;
}

}  // namespace Halcyon::Abilities

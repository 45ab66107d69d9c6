#include "game/abilities/rays/sun_ray_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/rays/ray_targets.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

using Easing::EasingExtensions::StopIfExists;

namespace {
// The first tick comes at once: the last one is put this far back at the spawn.
constexpr double kLongAgo = 100000;
}  // namespace

void SunRayProjectileBehavior::Spawn(Enemy::EnemyBehavior* target) {
    LetTargetGo();
    StopIfExists(movementCoroutine);
    StopCoroutine(waitingCoroutine);
    if (target) {
        Follow(*target);
        engine::Vector2 at = target->Position();
        transform().SetPosition({at.x, at.y, 0});
        isTargetLocked_ = true;
    } else {
        isTargetLocked_ = false;
        engine::Vector2 at = PlayerPosition() + kWaitingOffset;
        transform().SetPosition({at.x, at.y, 0});
        StartWaiting();
    }
    spawnTime = engine::Time::time();
    lastDamageTime = spawnTime - kLongAgo;
    offset = LaunchDirections::RandomOnSphere() * kOffsetLength;
}

Enemy::EnemyBehavior* SunRayProjectileBehavior::Target() const { return target_.get(); }

void SunRayProjectileBehavior::Follow(Enemy::EnemyBehavior& target) {
    targetDied_.End();
    target_ = &target;
    targetDied_ = target.onEnemyDied.Subscribe([this](Enemy::EnemyBehavior& e) { OnTargetDied(e); });
}

void SunRayProjectileBehavior::MoveTo(Enemy::EnemyBehavior& target) {
    Follow(target);
    StopIfExists(movementCoroutine);
    float distance = engine::Vector2::Distance(engine::Vector2(transform().position()), target.Position());
    float speed = Speed * PlayerMultipliers::ProjectileSpeed();
    movementCoroutine = Easing::EasingExtensions::DoPosition(transform(), target.transform(), speed > 0 ? distance / speed : 0)
                            .SetEasing(Easing::EasingType::SineIn)
                            .SetOnFinish([this] { isTargetLocked_ = true; });
}

void SunRayProjectileBehavior::StartWaiting() {
    StopCoroutine(waitingCoroutine);
    waitingCoroutine = StartCoroutine(WaitForTarget());
}

engine::Coroutine SunRayProjectileBehavior::WaitForTarget() {
    for (;;) {
        if (Enemy::EnemyBehavior* target = target_.get(); target && target->IsAlive()) {
            MoveTo(*target);
            co_return;
        }
        target_ = ClosestLiveEnemy(engine::Vector2(transform().position()));
        co_await engine::NextFrame();
    }
}

void SunRayProjectileBehavior::OnTargetDied(Enemy::EnemyBehavior& enemy) {
    LetTargetGo();
    if (Enemy::EnemyBehavior* next = ClosestLiveEnemy(engine::Vector2(transform().position()), &enemy)) {
        MoveTo(*next);
    } else {
        StartWaiting();
    }
}

void SunRayProjectileBehavior::Update() {
    Enemy::EnemyBehavior* target = target_.get();
    if (isTargetLocked_ && target) {
        engine::Vector2 at = target->Position() + offset;
        transform().SetPosition({at.x, at.y, 0});
    }
    double now = engine::Time::time();
    if (now > lastDamageTime + DamageInterval) {
        lastDamageTime = now;
        Tick();
    }
    if (now > spawnTime + Lifetime) {
        onFinished.Invoke(*this);
        Disable();
    }
}

void SunRayProjectileBehavior::Tick() {
    PlayerBehavior* player = PlayerBehavior::Player();
    // Read before the burn: a target it kills hands the ray on at once.
    Enemy::EnemyBehavior* burnt = isTargetLocked_ ? target_.get() : nullptr;
    engine::Vector2 at(transform().position());
    if (burnt) burnt->TakeDamage(DamageInterval * DamagePerSecond * (player ? player->Damage() : 0), damageSource);
    DamageEnemiesInRadius(at, AdditionalDamageRadius, DamageInterval * AdditionalDamagePerSecond, damageSource,
                          burnt ? burnt : target_.get());
}

void SunRayProjectileBehavior::LetTargetGo() {
    targetDied_.End();
    target_ = nullptr;
    isTargetLocked_ = false;
}

void SunRayProjectileBehavior::Disable() {
    LetTargetGo();
    StopIfExists(movementCoroutine);
    StopCoroutine(waitingCoroutine);
    gameObject().SetActive(false);
}

void SunRayProjectileBehavior::OnDestroy() {
    targetDied_.End();
    StopIfExists(movementCoroutine);
}

}  // namespace Halcyon::Abilities

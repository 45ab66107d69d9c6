/*
 * Moves one sun ray through three states: locked on a target, moving to one, or waiting for one.
 * Spawn chooses the first state, and Update then steps whichever is current, places the ray, deals
 * a tick when due and ends the ray when its time is up. target_ is shared by all three states, so
 * isTargetLocked_ tells whether the ray has arrived, not merely whether it has a target.
 */
#include "game/abilities/rays/sun_ray_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/rays/ray_targets.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_functions.h"
#include "game/foundation/easing/easing_type.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

namespace {
// The first tick comes at once: the last one is put this far back at the spawn.
constexpr double kLongAgo = 100000;
}  // namespace

void SunRayProjectileBehavior::Spawn(Enemy::EnemyBehavior* target) {
    // Rays are reused, so the state of the last flight is cleared first.
    LetTargetGo();
    moving_ = waiting_ = false;
    if (target) {
        target_ = target;
        engine::Vector2 at = target->Position();
        transform().SetPosition({at.x, at.y, 0});
        isTargetLocked_ = true;
    } else {
        engine::Vector2 at = PlayerPosition() + kWaitingOffset;
        transform().SetPosition({at.x, at.y, 0});
        // The position must be set by now, because the search for the closest enemy starts from
        // it.
        StartWaiting();
    }
    spawnTime = engine::Time::time();
    lastDamageTime = spawnTime - kLongAgo;
    // Chosen once per spawn, so the ray keeps the same offset on every target it locks on.
    offset = LaunchDirections::RandomOnSphere() * kOffsetLength;
}

Enemy::EnemyBehavior* SunRayProjectileBehavior::Target() const { return target_.get(); }

void SunRayProjectileBehavior::MoveTo(Enemy::EnemyBehavior& target) {
    target_ = &target;
    isTargetLocked_ = false;
    moveFrom_ = engine::Vector2(transform().position());
    moveStart_ = engine::Time::time();
    float speed = Speed * PlayerMultipliers::ProjectileSpeed();
    // Fixed from the distance at the start: 6 units at speed 3 take 2 seconds, however far the
    // target walks meanwhile. Zero makes the next step arrive at once.
    moveDuration_ = speed > 0 ? engine::Vector2::Distance(moveFrom_, target.Position()) / speed : 0;
    moving_ = true;
}

// Homes in on the target as it walks: from where the move began toward where the target is now,
// by the eased share of the move's time, so it lands on the target exactly.
void SunRayProjectileBehavior::StepMove() {
    Enemy::EnemyBehavior* target = target_.get();
    if (!target) return;
    float progress = moveDuration_ > 0 ? float(engine::Time::time() - moveStart_) / moveDuration_ : 1;
    // Only the lock is set here; Update places the ray on the target plus offset later in the same
    // frame.
    if (progress >= 1) {
        moving_ = false;
        isTargetLocked_ = true;
        return;
    }
    // SineIn starts slowly: halfway through the time v is about 0.29, so a target 10 units off has
    // been approached by 2.9.
    float v = Easing::EasingFunctions::ApplyEasing(progress, Easing::EasingType::SineIn);
    engine::Vector2 at = moveFrom_ + (target->Position() - moveFrom_) * v;
    transform().SetPosition({at.x, at.y, 0});
}

void SunRayProjectileBehavior::StartWaiting() {
    waiting_ = true;
    WaitForTarget();  // its first step at once
}

void SunRayProjectileBehavior::WaitForTarget() {
    // While waiting, target_ is only a candidate from an earlier look. It is checked again, since
    // it may have died in between, and then a new search replaces it.
    if (Enemy::EnemyBehavior* target = target_.get(); target && target->IsAlive()) {
        waiting_ = false;
        MoveTo(*target);
        return;
    }
    target_ = ClosestLiveEnemy(engine::Vector2(transform().position()));
}

void SunRayProjectileBehavior::OnTargetDied(const Enemy::EnemyBehavior& enemy) {
    LetTargetGo();
    moving_ = false;
    // The dead enemy is excluded because the spawner may still list it.
    if (Enemy::EnemyBehavior* next = ClosestLiveEnemy(engine::Vector2(transform().position()), &enemy)) {
        MoveTo(*next);
    } else {
        StartWaiting();
    }
}

void SunRayProjectileBehavior::Update() {
    // A waiting ray is left out, as WaitForTarget deals with a dead candidate itself.
    if (Enemy::EnemyBehavior* target = target_.get(); target && !waiting_ && !target->IsAlive()) OnTargetDied(*target);
    if (waiting_) WaitForTarget();
    if (moving_) StepMove();
    Enemy::EnemyBehavior* target = target_.get();
    if (isTargetLocked_ && target) {
        engine::Vector2 at = target->Position() + offset;
        transform().SetPosition({at.x, at.y, 0});
    }
    double now = engine::Time::time();
    if (now > lastDamageTime + DamageInterval) {
        // Counted from this frame, so a frame brings at most one tick.
        lastDamageTime = now;
        Tick();
    }
    if (now > spawnTime + Lifetime) {
        // Raised before Disable, so the listener drops the ray from its list before it is free for
        // reuse.
        onFinished.Invoke(*this);
        Disable();
    }
}

void SunRayProjectileBehavior::Tick() {
    PlayerBehavior* player = PlayerBehavior::Player();
    Enemy::EnemyBehavior* burnt = isTargetLocked_ ? target_.get() : nullptr;
    engine::Vector2 at(transform().position());
    // With an interval of 0.25, a factor of 2 and a player's damage of 10, one tick deals 5;
    // without a player it deals 0.
    if (burnt) burnt->TakeDamage(DamageInterval * DamagePerSecond * (player ? player->Damage() : 0), damageSource);
    // Leaves target_ out even when it is not locked yet, so an enemy being approached takes no
    // damage from this circle.
    DamageEnemiesInRadius(at, AdditionalDamageRadius, DamageInterval * AdditionalDamagePerSecond, damageSource, target_.get());
}

void SunRayProjectileBehavior::LetTargetGo() {
    target_ = nullptr;
    isTargetLocked_ = false;
}

void SunRayProjectileBehavior::Disable() {
    LetTargetGo();
    moving_ = waiting_ = false;
    gameObject().SetActive(false);
}

}  // namespace Halcyon::Abilities

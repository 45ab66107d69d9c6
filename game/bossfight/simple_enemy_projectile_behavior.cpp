/*
 * Flies one pooled shot: Init places and arms it, Update moves it each frame, and contact, expiry
 * or crossing its fence all funnel into Disable unless a subclass overrides the hooks. The
 * isActive flag gates both moving and hitting. SetSine must follow Init because it derives its
 * base direction from the one Init stores.
 */
#include "game/bossfight/simple_enemy_projectile_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/bossfight/boss_arena.h"
#include "game/world/boss_fence_behavior.h"

namespace Halcyon::Bossfight {

using engine::Vector3;

void SimpleEnemyProjectileBehavior::Awake() { LifeTime = lifetime; }

void SimpleEnemyProjectileBehavior::Init(engine::Vector2 position, engine::Vector2 direction) {
    transform().SetPosition({position.x, position.y, 0});
    direction_ = {direction.x, direction.y, 0};
    isActive = true;
    endTime_ = engine::Time::time() + double(LifeTime);
    BossFenceBehavior* fence = BossArena::Fence();
    // Assigned on every launch, so a reused shot does not keep the fence of its previous flight.
    launchFence_ = fence && fence->ValidatePosition(position, {}) ? engine::Ref<BossFenceBehavior>(*fence)
                                                                   : engine::Ref<BossFenceBehavior>();
}

// Only while the fence it left from still stands: a fight's end frees its last shots.
bool SimpleEnemyProjectileBehavior::LeftItsFence() const {
    BossFenceBehavior* fence = launchFence_.get();
    if (!fence || BossArena::Fence() != fence) return false;
    return !fence->ValidatePosition(engine::Vector2(transform().position()), {});
}

void SimpleEnemyProjectileBehavior::SetSine(bool on, float frequency, float amplitude) {
    useSine = on;
    sineFrequency = frequency;
    sineAmplitude = amplitude;
    // Restarting the clock here makes the wave begin at sin(0) = 0, with no sideways jump.
    startTime_ = engine::Time::time();
    baseDirection_ = direction_.magnitude() < 1e-5f ? Vector3{} : direction_.normalized();
}

void SimpleEnemyProjectileBehavior::Update() {
    if (!isActive) return;
    double now = engine::Time::time();
    // Expiry is tested before speed, so a motionless shot still runs out.
    if (now > endTime_) return Disable();
    if (speed <= 0) return;
    Vector3 velocity = direction_ * speed;
    if (useSine) {
        // The flight direction turned a quarter clockwise: the side the wave swings to first.
        Vector3 side = Vector3{baseDirection_.y, -baseDirection_.x, 0}.normalized();
        // With amplitude 0.5 and frequency 2, the sideways speed peaks after about 0.79 s (2 x
        // 0.785 = pi / 2).
        float swing = sineAmplitude * float(std::sin((now - startTime_) * double(sineFrequency)));
        velocity = side * swing + baseDirection_ * speed;
    }
    transform().SetPosition(transform().position() + velocity * engine::Time::deltaTime());
    if (LeftItsFence()) LeftItsLaunchFence();
}

void SimpleEnemyProjectileBehavior::OnTriggerEnter2D(engine::Collider2D&) {
    if (isActive && hideOnHit) SuccessfulHit();
}

void SimpleEnemyProjectileBehavior::SuccessfulHit() { Disable(); }

void SimpleEnemyProjectileBehavior::Disable() {
    // Read before SetActive, whose OnDisable also clears isActive. The event goes last, so a
    // listener that relaunches the shot is not undone by the lines above.
    bool wasActive = isActive;
    isActive = false;
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    gameObject().SetActive(false);
    if (wasActive) onFinished.Invoke(*this);
}

// Taken back by other means (its pool reset, its owner gone): out of play, without onFinished.
void SimpleEnemyProjectileBehavior::OnDisable() { isActive = false; }

}  // namespace Halcyon::Bossfight

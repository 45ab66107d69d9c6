#pragma once
// SunRayProjectileBehavior: a solar magnifier's ray, a plain component (it touches nothing; it
// burns by asking where the enemies are).
//   Spawn(target)  on a target: settles on it (locked) and follows it, offset a little at random;
//                  without one: waits beside the player (its position + (-1, 1)) for the closest
//                  enemy, looking once a frame
//   every frame    locked: on the target + offset; at every tick (strictly more than
//                  DamageInterval after the last; the first at once) the locked target takes
//                  DamageInterval x DamagePerSecond x the player's Damage, and every other
//                  enemy within AdditionalDamageRadius of the ray DamageInterval x
//                  AdditionalDamagePerSecond x Damage (also while it moves or waits); once
//                  Lifetime has passed since the spawn it raises onFinished and goes back
//   target dies    it moves on to the live enemy closest to it, over distance / (Speed x the
//                  projectile speed factor) seconds (SineIn), following that one as it walks,
//                  and locks on when it arrives; with none alive it waits
// The damage per second does not depend on the tick rate: a tick deals the rate's share.
//
// A death is noticed on the ray's next update, not by subscribing to the enemy, and the move
// and the waiting are steps of the ray's own update rather than tasks and tweens of their own:
// under the sun a crowd dies by the dozen a second, and every retarget would otherwise allocate.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::Abilities {

class SunRayProjectileBehavior : public engine::Behaviour {
public:
    // Without a target, a ray waits this far from the player.
    static constexpr engine::Vector2 kWaitingOffset{-1, 1};
    static constexpr float kOffsetLength = 0.075f;

    float Lifetime = 1;                  // seconds
    float DamagePerSecond = 1;           // factor of the player's Damage on the target
    float DamageInterval = 1;            // seconds between ticks
    float AdditionalDamagePerSecond = 0; // factor on the enemies near the ray
    float AdditionalDamageRadius = 0;    // world units
    float Speed = 1;                     // world units per second when moving on
    DamageSource damageSource;

    engine::Event<SunRayProjectileBehavior&> onFinished;

    Enemy::EnemyBehavior* Target() const;
    bool IsTargetLocked() const { return isTargetLocked_; }

    void Spawn(Enemy::EnemyBehavior* target);
    // Lets the target go, stops moving and waiting; back to the pool without onFinished.
    void Disable();

    void Update() override;

private:
    void MoveTo(Enemy::EnemyBehavior& target);
    void StepMove();
    void StartWaiting();
    // One frame of waiting: on to the target found last frame, or look for one.
    void WaitForTarget();
    void OnTargetDied(const Enemy::EnemyBehavior& enemy);
    void Tick();
    void LetTargetGo();

    engine::Ref<Enemy::EnemyBehavior> target_;
    bool isTargetLocked_ = false;
    bool moving_ = false, waiting_ = false;
    engine::Vector2 moveFrom_{};
    double moveStart_ = 0;
    float moveDuration_ = 0;
    double spawnTime = 0, lastDamageTime = 0;
    engine::Vector2 offset{};
};

}  // namespace Halcyon::Abilities

#pragma once
// EnemyMaskBehavior: the mask boss (Mask, Mask_Strong, Mask_Mutated). It walks after the player
// and, while it lives, goes round one sequence:
//
//   wait attackCooldown; then, again and again:
//   Hands   it stops; handCount hands, timeBetweenHands apart, each rising out of the ground
//           (the tell) and then sweeping: version 1 from 2 units off the player straight through
//           where the player stood to 2 units past (speed 5, SineInOut); version 2 from one point
//           of the fence's border to another at least 2 units off on both axes, a unit beyond
//           (speed 2.5, Linear). It walks for attackCooldown.
//   Charge  it stops and "Is Charging" for attackCooldown; each "WaveAttack" of the charge
//           animation fires a ring of projectilesPerWave shots evenly turned, one straight at the
//           player. It walks for attackCooldown.
// Any other version walks and never attacks.
//
// Hands deal handDamage times the stage's EnemyDamage, shots the mask's contact damage. A hand
// start is used only where the field and the fence accept it with a margin of 0.2, in at most 20
// draws (else no hand that time); a version 2 border point is pulled towards the fence's centre
// until accepted, and a pair is searched for at most kBorderPairAttempts times (else no hand).
// Every live hand and shot is in Projectiles(); death disables them all at once and destroys both
// pools. The dead mask's object goes once it has dissolved: a boss is never reused.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Bossfight {

class EnemyMaskHandBehavior;
class SimpleEnemyProjectileBehavior;

class EnemyMaskBehavior : public Enemy::EnemyBehavior {
public:
    // Authored on the template (each variant its own values).
    int version = 1;                 // = 1  1: hands around the player; 2: across the arena; else none
    engine::Prefab projectileTemplate;
    engine::Prefab handTemplate;
    int handCount = 3;               // = 3  hands per hand attack
    float timeBetweenHands = 0.7f;   // = 0.7  seconds
    float attackCooldown = 3;        // = 3  seconds between phases, and the charge's length
    int projectilesPerWave = 12;     // = 12  shots per ring
    engine::Ref<engine::Animator> animator;  // bool "Is Charging"
    float handDamage = 10;           // = 10  before the stage's EnemyDamage
    engine::Ref<engine::ParticleSystem> chargeParticle;  // sparks drawn in while it charges; may be none

    static constexpr const char* kProjectilePool = "Mask Enemy Projectile";
    static constexpr const char* kHandPool = "Mask Enemy Hand";
    static constexpr int kHandPoolSize = 30;
    static constexpr int kHandStartAttempts = 20;
    static constexpr int kBorderPairAttempts = 50;
    static constexpr float kHandReach = 2;  // version 1: from the player to the start, and past it
    static constexpr float kAroundSpeed = 5, kAcrossSpeed = 2.5f;
    static constexpr float kBorderOffset = 0.5f, kBorderSpread = 2;
    static constexpr engine::Vector2 kHandMargin = {0.2f, 0.2f};
    static constexpr std::int32_t MASK_HAND_HASH = Save::StringHash("Mask Hand");
    static constexpr std::int32_t MASK_WAVE_HASH = Save::StringHash("Mask Wave");

    // Every hand and shot of this mask in play.
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> Projectiles() const;
    bool IsCharging() const { return isCharging; }
    // Walking at the player, between attacks.
    bool IsWalking() const { return IsMoving; }

    void Play() override;
    // One ring, from the charge animation.
    void WaveAttack();
    // One hand, placed as the version places it; whether one came.
    bool PlaceHand();
    // Version 2's pair of border points, or none within the attempts.
    std::optional<std::pair<engine::Vector2, engine::Vector2>> FindBorderPair() const;

    EnemyMaskBehavior();
    ~EnemyMaskBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    struct Live {
        engine::Ref<SimpleEnemyProjectileBehavior> shot;
        engine::Subscription finished;
    };

    engine::Coroutine Fight();
    bool PlaceHandAround();
    bool PlaceHandAcross();
    void LaunchHand(engine::Vector2 start, engine::Vector2 destination, float sweepSpeed, Easing::EasingType easing);
    void Track(SimpleEnemyProjectileBehavior& shot);
    void Finished(SimpleEnemyProjectileBehavior& shot);
    void SetCharging(bool on);
    void PlaySound(std::int32_t hash);
    void DestroyPools();

    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> projectilePool;
    std::unique_ptr<Pool::PoolComponent<EnemyMaskHandBehavior>> handPool;
    std::vector<Live> projectiles;
    engine::CoroutineHandle attack_;
    bool isCharging = false;
};

}  // namespace Halcyon::Bossfight

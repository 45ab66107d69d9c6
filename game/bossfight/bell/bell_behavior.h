#pragma once
// EnemyBellBehavior: the bell boss (Bell, Bell_Strong, Bell_Mutated). It walks after the player
// for the whole fight and, attackCooldown apart, rings (the "Is Charging" tell) for its three
// attacks in a fixed order, starting attackCooldown after it lands:
//
//   Thrown  simpleAttackWavesCount waves: an orb grows on each anchor of projectilePositions in
//           turn (simpleAttackProjectileCooldown apart) and rides along with the bell; after
//           simpleAttackStayDuration each is thrown in turn at where the player stands, with a
//           lifetime that ends it exactly there. An orb's end sets off an explosion effect, at the
//           player when it hit, else where it stopped; it shows for 5 s.
//   Rings   slowAttackWavesAmount rings of slowAttackRadialAmount spikes, slowAttackWaveCooldown
//           apart, evenly spread counter-clockwise from up.
//   Spray   version 1: one stream turning counter-clockwise about the bell like a sprinkler,
//           burstAttackSingleBurstAmount shots a direction. Version 2: a spray of angles2 streams
//           stepping 10 degrees clockwise after every burstAttackSingleBurstAmount2 volleys, the
//           sprinkler, and the same again with spray 3's settings, 0.5 s apart.
//
// Version 2 also makes the ring spikes snake (sineFrequency, sineAmplitude) and every orb, hit or
// miss, bring an enemy of spawnedEnemyTypes 0.25 s after its end. Every shot deals its attack's
// damage times the stage's EnemyDamage; speed overrides apply only above 0.
//
// Death stops the attacks and takes everything of the bell out of play at once: every shot in
// flight or waiting, the explosions still showing and the summons not yet come (a dead bell
// brings no more enemies; those already come stay, ordinary enemies). The pools go with it.

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_type.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Bossfight {

class EnemyBellProjectile;
class SimpleEnemyProjectileBehavior;

class EnemyBellBehavior : public Enemy::EnemyBehavior {
public:
    // One spray's settings (spray 1 leaves `angles` unused).
    struct Spray {
        int radialAmount = 10;        // = 10  directions
        int singleBurstAmount = 3;    // = 3  volleys per direction
        float damage = 1;             // = 1  before the stage's EnemyDamage
        float projectileCooldown = 0.05f;  // = 0.05  seconds between volleys
        float projectileSpeedOverride = -1;  // used when above 0
        int angles = 4;               // = 4  streams at once (sprays 2 and 3)
    };

    // Authored on the template (each variant its own values).
    float attackCooldown = 5;                         // = 5  seconds between attacks
    engine::Ref<engine::Animator> animator;           // bool "Is Charging"
    engine::Ref<engine::ParticleSystem> ringing;      // sparks while it charges; may be none
    int version = 1;                                  // 1 or 2; any other sprays nothing
    std::vector<engine::Ref<engine::Transform>> projectilePositions;  // the orbs' anchors
    float movementCooldown = 0.5f;                    // kept with the settings; the bell never pauses

    int simpleAttackWavesCount = 3;
    float simpleAttackDamage = 1;
    float simpleAttackProjectileCooldown = 0.2f;
    float simpleAttackStayDuration = 1;
    engine::Prefab projectileTemplate;                // an EnemyBellProjectile
    engine::Prefab explosionTemplate;                 // a ParticleSystem
    std::vector<Enemy::EnemyType> spawnedEnemyTypes;  // version 2's summons

    int slowAttackRadialAmount = 10;
    int slowAttackWavesAmount = 3;
    float slowAttackDamage = 1;
    float slowAttackWaveCooldown = 1;
    float slowProjectileSpeedOverride = 1;  // used when above 0
    float sineFrequency = 8;
    float sineAmplitude = 1.25f;
    engine::Prefab spikeTemplate;           // a SimpleEnemyProjectileBehavior

    Spray spray1, spray2, spray3;
    engine::Prefab smallProjectileTemplate;  // a SimpleEnemyProjectileBehavior

    static constexpr int kThrownPoolSize = 5, kSmallPoolSize = 100, kSpikePoolSize = 10, kExplosionPoolSize = 5;
    static constexpr float kSprayGap = 0.5f;        // between version 2's three sprays
    static constexpr float kExplosionShown = 5;     // seconds an explosion effect stays out
    static constexpr float kRingStep = 36;          // degrees between two directions of a ring or the sprinkler
    static constexpr float kSprayStep = 10;         // degrees version 2's streams step
    static constexpr std::int32_t BELL_TOLL_HASH = Save::StringHash("Bell Toll");
    static constexpr std::int32_t BELL_EXPLOSION_HASH = Save::StringHash("Bell Orb Explosion");

    // Every shot of the bell in flight or waiting on an anchor.
    size_t ProjectileCount() const { return projectiles.size(); }
    bool Owns(const SimpleEnemyProjectileBehavior& shot) const;
    // The same as a list (made on each call: for checks, not for every frame).
    std::vector<SimpleEnemyProjectileBehavior*> Projectiles() const;
    size_t ExplosionsShowing() const;
    // Where the explosion effects still showing stand, oldest first.
    std::vector<engine::Vector2> ExplosionSpots() const;
    size_t SummonsPending() const;
    bool IsCharging() const { return charging; }
    // The direction of spray 2's (or 3's) stream k in volley step i, degrees clockwise from up.
    static float StreamTurn(int angles, int k, int i);

    void Play() override;

    EnemyBellBehavior();
    ~EnemyBellBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    struct Shot {
        engine::Ref<SimpleEnemyProjectileBehavior> shot;
        engine::Subscription finished;
    };
    struct Explosion {
        engine::Ref<engine::ParticleSystem> effect;
        Easing::IEasingCoroutine timer;  // deactivates it when its time is up
    };

    engine::Coroutine Attacks();
    engine::Coroutine ThrownAttack();
    engine::Coroutine SpikeRings();
    engine::Coroutine Sprays();
    engine::Coroutine SprinklerSpray(const Spray& spray);
    engine::Coroutine StreamsSpray(const Spray& spray);

    void Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>* pool, engine::Vector2 direction, float speedOverride,
              float damage);
    void Track(SimpleEnemyProjectileBehavior& shot);
    void OnShotFinished(SimpleEnemyProjectileBehavior& shot);
    void Explode(engine::Vector2 at);
    void SetCharging(bool on);
    void DestroyPools();

    std::unique_ptr<Pool::PoolComponent<EnemyBellProjectile>> thrownPool;
    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> smallPool;
    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> spikePool;
    std::unique_ptr<Pool::PoolComponent<engine::ParticleSystem>> explosionPool;
    std::vector<Shot> projectiles;
    std::vector<Explosion> explosionCoroutines;
    std::vector<Easing::IEasingCoroutine> summons;
    engine::CoroutineHandle attacks_;
    bool charging = false;
    float smallTemplateSpeed = -1;  // read off the first small shot taken
};

}  // namespace Halcyon::Bossfight

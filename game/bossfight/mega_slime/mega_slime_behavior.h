#pragma once
// EnemyMegaSlimeBehavior: the mega slime boss (MegaSlime, MegaSlime_Strong, MegaSlime_Mutated).
// While it lives it goes round three phases:
//
//   Swords  it stops; swordsWavesCount times "Charge" (the charge animation's "SwordsAttack"
//           throws one sword up from each of swordSpawnPoints in order, 0.2 s apart), each
//           durationBetweenSwordWaves after the last. Each sword's mark trails the player and the
//           sword falls on it (EnemyMegaSlimeProjectileBehavior).
//   Walk    movingDuration at the player.
//   Summon  it stops; spawningWavesCount waves, durationBetweenSpawning apart. A wave plays the
//           spawning particle and "Spawn", marks spawnedEnemiesCount random points inside the
//           fence, and durationBetweenWarningAndSpawning later puts an enemy of a kind drawn from
//           spawnedEnemyTypes on each mark (the spawner's single spawn: at its cap none comes)
//           and takes the marks away.
//   Walk    movingDuration, and round again.
//
// Each wave keeps its own marks, so waves that overlap never take each other's. Swords deal
// swordDamage times the stage's EnemyDamage. Death clears every sword in flight and every pending
// mark at once and stops every sequence; summoned enemies are ordinary enemies and stay. The dead
// slime's object goes once it has dissolved: a boss is never reused.

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/bossfight/mega_slime/mega_slime_sword_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_type.h"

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

class EnemyMegaSlimeBehavior : public Enemy::EnemyBehavior {
public:
    // Authored on the template (each variant its own values).
    engine::Ref<engine::Animator> animator;  // triggers "Charge" and "Spawn"
    engine::Prefab swordTemplate;
    int swordsWavesCount = 3;                // = 3  charges per sword phase
    float durationBetweenSwordWaves = 1;     // = 1  seconds
    float swordDamage = 10;                  // = 10  before the stage's EnemyDamage
    std::vector<engine::Ref<engine::Transform>> swordSpawnPoints;
    float movingDuration = 3;                // = 3  seconds of walking between phases
    std::vector<Enemy::EnemyType> spawnedEnemyTypes{Enemy::EnemyType::Slime};
    int spawningWavesCount = 2;
    int spawnedEnemiesCount = 3;
    float durationBetweenSpawning = 1;             // = 1  seconds
    float durationBetweenWarningAndSpawning = 0.5f;  // = 0.5  seconds the marks show first
    engine::Ref<engine::ParticleSystem> spawningParticle;

    static constexpr int kSwordPoolSize = 6;
    static constexpr float kBetweenSwords = 0.2f;
    static constexpr float kMarkOffset = 0.5f;
    static constexpr float kMarkSize = 1, kMarkGrowth = 0.3f, kMarkStay = 100;

    const std::vector<engine::Ref<EnemyMegaSlimeProjectileBehavior>>& Swords() const { return swords; }
    const std::vector<engine::Ref<WarningCircleBehavior>>& WarningCircles() const { return warningCircles; }

    void Play() override;
    // The charge animation's throw: one sword from each spawn point.
    void SwordsAttack();
    // One summon wave, running on its own.
    void SummonWave();

    EnemyMegaSlimeBehavior();
    ~EnemyMegaSlimeBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    engine::Coroutine Fight();
    engine::Coroutine ThrowSwords();
    engine::Coroutine Summon();
    void SwordFinished(EnemyMegaSlimeProjectileBehavior& sword);
    void Trigger(int hash);
    void Keep(engine::CoroutineHandle handle);

    std::unique_ptr<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>> swordsPool;
    std::vector<engine::Ref<EnemyMegaSlimeProjectileBehavior>> swords;
    std::vector<engine::Ref<WarningCircleBehavior>> warningCircles;
    engine::CoroutineHandle fight_;
    std::vector<engine::CoroutineHandle> running_;  // throws and summon waves of the current phase
};

}  // namespace Halcyon::Bossfight

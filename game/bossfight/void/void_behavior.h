#pragma once
// VoidBehavior: the void boss (Void, Void_Strong, Void_Mutated). It never walks. Two sequences
// run side by side while it lives and meet through two flags:
//
//   Holes     open blackHoleAmount holes, 0.1 s apart, each at a free spot (never over another
//             hole, edges touching counting as over, nor over the void or the player), up to 20
//             tries a hole; IsHolesActive; a shade out of hole i (mod the open holes) every
//             timeBetweenShadeSpawn, blackHoleAmount times; wait while IsCharging; close every
//             hole (their "Hide") and rest a second.
//   Teleport  every 5 s: a spot outside every open hole (up to 50 tries; none, it stays), the
//             "Teleport" animation, whose event jumps it there; 4 s later, if the holes are open,
//             IsCharging and "Is Charging": three times, 0.6 s apart, every open hole charges
//             (a glow, then a ring of projectiles).
//
// A spot is a random point inside the fence walked towards the fence's centre in hundredths
// until the field accepts it (the first draw itself if nothing is). A shade the spawner refuses
// (its cap) or a cycle without any open hole summons nothing; nothing is kept for it.
// Death stops both sequences, clears every hole with its projectiles in flight and kills every
// shade still alive (each counted, with its drops). The dead void's object goes once it has
// dissolved: a boss is never reused.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_type.h"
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

class SimpleEnemyProjectileBehavior;
class VoidBlackHoleBehavior;

class VoidBehavior : public Enemy::EnemyBehavior {
public:
    engine::Prefab blackHoleTemplate;        // a VoidBlackHoleBehavior
    engine::Ref<engine::Animator> animator;  // trigger "Teleport", bool "Is Charging"
    engine::Prefab projectileTemplate;       // a SimpleEnemyProjectileBehavior, fired by the holes
    engine::Ref<engine::ParticleSystem> teleportParticle;  // where it vanishes and where it lands; may be none
    float blackHoleDamage = 5;               // = 5  per second, before the stage's EnemyDamage
    int blackHoleAmount = 5;                 // = 5  holes per cycle, and shades per cycle
    float timeBetweenShadeSpawn = 2;         // = 2  seconds before each shade
    std::vector<Enemy::EnemyType> spawnedEnemyTypes{Enemy::EnemyType::Shade};

    static constexpr int kBlackHolePoolSize = 5, kProjectilePoolSize = 5;
    static constexpr int kHoleTries = 20, kTeleportTries = 50, kSpotSteps = 100;
    static constexpr float kHoleGap = 0.1f, kHolesRest = 1;
    static constexpr float kTeleportEvery = 5, kTeleportWait = 4;
    static constexpr int kCharges = 3;
    static constexpr float kChargeGap = 0.6f;
    static constexpr std::int32_t VOID_TELEPORT_HASH = Save::StringHash("Void Teleport");
    static constexpr std::int32_t VOID_HOLE_HASH = Save::StringHash("Void Hole");

    bool IsHolesActive = false;
    bool IsCharging = false;

    const std::vector<engine::Ref<VoidBlackHoleBehavior>>& BlackHoles() const { return blackHoles; }
    const std::vector<engine::Ref<Enemy::EnemyBehavior>>& Shades() const { return shades; }
    bool IsTeleporting() const { return isTeleporting; }
    engine::Vector2 TeleportDestination() const { return teleportDestination; }

    // A random spot inside the fence the field accepts, walked towards its centre; the first
    // draw if none is.
    engine::Vector2 FindPoint() const;
    // Whether an open hole's area holds the point.
    bool InAnyHole(engine::Vector2 point) const;

    void Play() override;
    // The teleport animation's jump: to the destination chosen, once.
    void Teleport();

    VoidBehavior();
    ~VoidBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    engine::Coroutine HoleSequence();
    engine::Coroutine TeleportSequence();
    void OpenHoles();
    bool TryPlace(VoidBlackHoleBehavior& hole);
    void SpawnShade(int index);
    void HideHoles();
    void OnShadeDied(Enemy::EnemyBehavior& shade);
    void SetAnimatorBool(int hash, bool value);

    std::unique_ptr<Pool::PoolComponent<VoidBlackHoleBehavior>> blackHolesPool;
    std::unique_ptr<Pool::PoolComponent<SimpleEnemyProjectileBehavior>> projectilesPool;
    std::vector<engine::Ref<VoidBlackHoleBehavior>> blackHoles;
    // Every hole the pool ever handed out: a closing or closed hole may still have shots in flight.
    std::vector<engine::Ref<VoidBlackHoleBehavior>> everyHole_;
    std::vector<engine::Ref<Enemy::EnemyBehavior>> shades;
    engine::CoroutineHandle holeSequence_, teleportSequence_;
    engine::Vector2 teleportDestination{};
    bool isTeleporting = false;
};

}  // namespace Halcyon::Bossfight

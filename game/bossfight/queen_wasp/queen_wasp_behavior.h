#pragma once
// QueenWaspBehavior: the queen wasp boss (QueenWasp, QueenWasp_Strong, QueenWasp_Mutated). The
// fight repeats while it lives: follow the player for followingPlayerDuration; dash; follow; mines.
//
//   Version 1  chargesWaveCount times: an aiming line grows from the wasp towards the player over
//              chargeWarningDuration (to chargeSpriteDistance), following them; then the wasp dashes
//              for chargeMovementDuration at chargeMovementSpeed along the direction locked at the
//              end of the aim, holding still in any frame whose step the fence refuses.
//   Version 2  chargesPerWave dashes through the player to the arena's edge behind them, each
//              faster than the last (minSpeed up to two thirds of the way to chargeMovementSpeed
//              with three), the line showing the way; past the player it walks on until 0.5 units
//              clear of them.
//   Mines      mineWaveCount waves: "IsShooting" until minesPerWave mines are out (the shooting
//              animation's Shoot, minePerShoot a shot), then timeBetweenAttacks. Version 1 aims them
//              at the player, version 2 scatters them over the arena.
//
// Any version other than 2 fights as version 1. A rising dash's search for the arena's edge
// doubles its reach at most kEdgeDoublings times (a wasp on the player could double forever);
// without an edge found, or with the player on the wasp, that dash is skipped; walking on to get
// clear of the player gives up after kClearTimeout. Mines stay until
// stepped on. Death clears every mine it threw, burst or not, and hides the line; the dead wasp's
// object goes once it has dissolved.

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_behavior.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Bossfight {

class HoneyMineBehavior;

class QueenWaspBehavior : public Enemy::EnemyBehavior {
public:
    engine::Ref<engine::Animator> animator;  // bools "IsCharging" and "IsShooting"
    engine::Vector2 fenceOffset{0.5f, 0.5f};
    int version = 1;
    engine::Ref<engine::SpriteRenderer> chargeSprite;  // sliced; up along the dash, height its length
    float chargeSpriteDistance = 6;
    float chargeWarningDuration = 1;
    float chargeMovementDuration = 0.6f;
    float chargeMovementSpeed = 10;
    int chargesWaveCount = 3;  // = 3
    int chargesPerWave = 3;    // = 3
    float minSpeed = 2;        // = 2
    engine::Ref<engine::ParticleSystem> shootParticle;
    int minesPerWave = 4;
    int mineWaveCount = 1;  // = 1
    int minePerShoot = 1;   // = 1
    float timeBetweenAttacks = 1;
    engine::Prefab mineTemplate;
    engine::Ref<engine::Transform> mineSpawnPosition;
    float mineDamageMultiplier = 10;
    float followingPlayerDuration = 2.5f;

    static constexpr int kMinePoolSize = 10;
    static constexpr int kEdgeDoublings = 32, kEdgeSteps = 1000;
    static constexpr float kArrival = 0.2f, kClearOfPlayer = 0.5f, kClearTimeout = 2;

    bool IsShowingLine() const;
    bool IsDashing() const { return isDashing_; }
    const std::vector<engine::Ref<HoneyMineBehavior>>& ActiveMines() const { return activeMines; }
    // The end of a rising dash from `from` through `player`: just inside the arena's edge behind
    // the player; `from` itself when there is none.
    engine::Vector2 DashEnd(engine::Vector2 from, engine::Vector2 player) const;

    void Play() override;
    // The shooting animation's throw.
    void Shoot();

    QueenWaspBehavior();
    ~QueenWaspBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    engine::Coroutine Fight();
    engine::Coroutine Follow();
    engine::Coroutine AimAndDash();
    engine::Coroutine RisingDashes();
    engine::Coroutine MinePhase();
    void ShowLine(engine::Vector2 direction, float length);
    void HideLine();
    void SetAnimatorBool(int hash, bool value);

    std::unique_ptr<Pool::PoolComponent<HoneyMineBehavior>> minesPool;
    std::vector<engine::Ref<HoneyMineBehavior>> activeMines;
    std::vector<engine::Subscription> mineSubscriptions_;
    engine::CoroutineHandle fight_;
    int placedMines = 0;
    bool isDashing_ = false;
};

}  // namespace Halcyon::Bossfight

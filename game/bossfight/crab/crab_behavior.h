#pragma once
// CrabBehavior: the crab boss (Crab, Crab_Strong, Crab_Mutated). It hops to spots near the
// player, slams the ground to send lines of earth spikes out past the player, and burrows to chase
// the player underground, where it cannot be hurt. The fight is one coroutine that repeats, while
// the crab lives: move, slam, move, burrow.
//
//   Move    a destination 1 to 2.5 units from the player inside the fence (BossArena's bounded
//           search), walked to until closer than 0.2 units (or, held up by the player's body,
//           for at most twice the time the walk should take plus a second).
//   Slam    "Is Charging"; chargingWavesCount waves. A wave sends spikeStartPoint from the crab
//           straight up by the player's distance (at least minDistance) plus 1, at spikeSpeed;
//           every timeBetweenSpikes it stands a ring of spreadCount spikes at its distance from
//           the start, evenly turned, the whole pattern turned a third of the spacing more each
//           wave: spreadCount lines radiating out past the player. A second after its sweep the
//           wave's spikes sink; 0.3 s later the next wave. 0.7 s after the last, the crab walks.
//   Burrow  "Is Burrowed": it digs in for 0.7 s, then, invulnerable and at burrowedMoveSpeed,
//           walks straight at the player for burrowedDuration (or, with randomAttackWhileBurrow,
//           while spike waves stand one spike a ring at random points of the arena at least 2
//           units from it), then comes up again over 0.7 s.
//
// Spikes come from the crab's own pool (50 to start) and deal spikeDamage times the stage's
// EnemyDamage; a point is used only where the field and the fence accept it with a margin of
// 0.2. Death stops the fight and clears every standing spike and its circle at once; flags the
// interrupted step had set stay, the boss being finished. The dead crab's object is destroyed
// once it has dissolved: a boss is never reused.

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_behavior.h"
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

class EarthSpikeBehavior;

class CrabBehavior : public Enemy::EnemyBehavior {
public:
    // Authored on the template (each variant its own values).
    engine::Ref<engine::Animator> animator;                // bools "Is Burrowed" and "Is Charging"
    engine::Ref<engine::ParticleSystem> burrowingParticle;  // as it digs in
    engine::Ref<engine::ParticleSystem> burrowingTrail;     // while it moves underground
    engine::Ref<engine::ParticleSystem> hitParticle;        // on each claw slam; may be none
    float burrowedDuration = 4;     // = 4  seconds underground
    float burrowedMoveSpeed = 3;    // = 3  units per second underground
    engine::Prefab spikeTemplate;   // the EarthSpikeBehavior spike
    engine::Ref<engine::Transform> spikeStartPoint;  // a child: where the spike lines start
    float chargingWavesCount = 3;   // = 3  spike waves per slam
    float spikeSpeed = 5;           // = 5  units per second a wave's reach grows
    float timeBetweenSpikes = 0.2f; // = 0.2  seconds between two rings of a wave
    float spikeDamage = 10;         // = 10  before the stage's EnemyDamage
    float minDistance = 2;          // = 2  least reach of a wave, before the extra unit
    int spreadCount = 5;            // = 5  spikes per ring
    bool randomAttackWhileBurrow = false;

    static constexpr int kSpikePoolSize = 50;
    static constexpr float kDigTime = 0.7f;       // digging in, and coming up again
    static constexpr float kArrivalDistance = 0.2f;
    static constexpr float kWaveLinger = 1, kWaveGap = 0.3f, kSlamRecovery = 0.7f;
    static constexpr float kRandomSpikeClearance = 2;  // from the wave's start, in random mode
    static constexpr engine::Vector2 kSpikeMargin = {0.2f, 0.2f};
    static constexpr std::int32_t CRAB_SLAM_HASH = Save::StringHash("Crab Slam");
    static constexpr std::int32_t CRAB_BURROW_HASH = Save::StringHash("Crab Burrow");
    static constexpr std::int32_t CRAB_EMERGE_HASH = Save::StringHash("Crab Emerge");

    bool IsHittingClaw() const { return isHittingClaw; }
    // The spikes standing (or announced) now.
    const std::vector<engine::Ref<EarthSpikeBehavior>>& Spikes() const { return spikes; }
    // How far a wave reaches from `start` with the player at `player`.
    float WaveReach(engine::Vector2 start, engine::Vector2 player) const;
    // The turn of wave `wave`'s pattern, in degrees.
    float WaveTurn(int wave) const;

    void Play() override;
    // The slam animation's claw hit: the hit particle, while the crab is slamming.
    void ClawHit();

    CrabBehavior();
    ~CrabBehavior() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Die(bool flash) override;

private:
    engine::Coroutine Fight();
    engine::Coroutine Movement();
    engine::Coroutine SlamAttack();
    engine::Coroutine BurrowAttack();
    engine::Coroutine SpikeAttack(bool randomMode, int perRing);
    engine::Coroutine SpikeWave(int wave, bool randomMode, int perRing);
    void PlaceRing(engine::Vector2 start, engine::Vector2 reach, float turn, bool randomMode, int perRing,
                   std::vector<engine::Ref<EarthSpikeBehavior>>& wave);
    void PlaceSpike(engine::Vector2 at, std::vector<engine::Ref<EarthSpikeBehavior>>& wave);
    void HideWave(std::vector<engine::Ref<EarthSpikeBehavior>>& wave);
    void SetAnimatorBool(int hash, bool value);
    void PlayParticle(engine::ParticleSystem* particle);
    void PlaySound(std::int32_t hash);
    engine::Vector2 PlayerPosition() const;

    std::unique_ptr<Pool::PoolComponent<EarthSpikeBehavior>> spikesPool;
    std::vector<engine::Ref<EarthSpikeBehavior>> spikes;
    engine::CoroutineHandle fight_;
    engine::Vector3 spikeOriginalStartPosition{};
    bool isHittingClaw = false;
};

}  // namespace Halcyon::Bossfight

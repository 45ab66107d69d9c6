#pragma once
// What the lightning amulet and the thunder ring share: the strike series and the effects.
//
// A series (StrikeSeries, a resumable task in game time): lightningsCount strikes,
// durationBetweenHits apart, the first durationBetweenHits after the start; then a wait of
// abilityCooldown x the player's cooldown factor - durationBetweenHits, so that the next series'
// first strike comes abilityCooldown x the factor after this one's last. The timing is read anew
// at every step, so a series follows the level as it changes.
//   count 3, between 0.3, cooldown 2, factor 1: strikes at 0.3, 0.6, 0.9, then 2.9, 3.2, 3.5...
//
// A strike takes an effect from the pool first; then its target: a random visible enemy,
// redrawn up to 101 times while it stands farther than 2.5 units from the player's centre (the
// last drawn is used, so with only far enemies in view one of them is still struck). With none
// visible the strike waits in steps of 0.5 s, its effect held. The effect is shown on the target
// and goes back to the pool 1 s later; the timers are kept so that Clear can stop them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Halcyon::Enemy {
class EnemyBehavior;
}
namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

// The pooled look of one strike: a bolt from the top of the view onto the target, a flash on the
// ground and a spray of sparks, all played by Play and faded by the frames' game time.
class LightningStrikeEffect : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> bolt;    // authored: hangs above the object, reaching down to it
    engine::Ref<engine::SpriteRenderer> flash;   // authored: a glow on the ground
    engine::Ref<engine::ParticleSystem> sparks;  // authored: a one-shot burst
    float fade = 0.5f;                           // = 0.5  seconds from the strike to an empty sky

    void Play();
    void Update() override;

private:
    void Show(float progress);
    double playedAt_ = 0;
};

struct StrikeTiming {
    int count = 1;       // strikes per series
    float between = 0;   // seconds between strikes of a series
    float cooldown = 1;  // seconds from a series' last strike to the next one's first, before the factor
};

// How long a strike's effect stays out, seconds of game time.
inline constexpr float kStrikeEffectSeconds = 1;
// Strikes prefer enemies within this many world units of the player's centre.
inline constexpr float kNearStrikeDistance = 2.5f;
inline constexpr int kNearStrikeRedraws = 101;
// Without a visible enemy a strike looks again this many seconds later.
inline constexpr float kNoTargetRetrySeconds = 0.5f;

// A random visible enemy, preferring one near the player's centre; null when none is visible.
Enemy::EnemyBehavior* NearVisibleTarget();

class LightningStrikes {
public:
    LightningStrikes();
    ~LightningStrikes();

    void MakePool(std::string_view name, engine::Prefab effect);
    // One effect of the pool, active; null when none can be made.
    LightningStrikeEffect* Take();
    // Puts it on the point, plays it, and hands it back to the pool 1 s of game time later.
    void Show(LightningStrikeEffect& effect, engine::Vector2 at);
    // Stops the pending hand-backs and destroys the pool with its effects.
    void Clear();

    size_t PendingEffects() const;

private:
    std::unique_ptr<Pool::PoolComponent<LightningStrikeEffect>> pool_;
    std::vector<Easing::IEasingCoroutine> easingCoroutines;
};

// The series loop; strike(effect, target) lands each strike (the effect already placed on it).
engine::Coroutine StrikeSeries(std::function<StrikeTiming()> timing, LightningStrikes& strikes,
                               std::function<void(Enemy::EnemyBehavior&)> strike);

}  // namespace Halcyon::Abilities

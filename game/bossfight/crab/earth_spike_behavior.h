#pragma once
// EarthSpikeBehavior: the crab's spike, an enemy projectile that never flies. Spawn announces it
// with a warning circle (size 1, 0.3 s growing, 0.3 s held) from the stage's pool while the spike
// stays hidden and harmless; when the circle is done the spike bursts out of the ground (sprite
// and collider on, the rise animation from its start, a puff of earth, its sound) and hurts the
// player on each entry. Hide plays the sink animation, whose end (OnHidden) raises onHidden and
// sends the spike back to its pool; Clear takes it and its circle away at once.
//
// A spike hidden while its circle still plays has nothing to sink: it ends at once, as if its
// sink had finished, so it never bursts out after its wave is over. The circle is the spike's
// only while it plays for it: once finished the stage may hand it to anyone, so Clear leaves it
// alone then.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
struct AnimationEvent;
}  // namespace engine

namespace Halcyon::Bossfight {

class EarthSpikeBehavior : public SimpleEnemyProjectileBehavior {
public:
    // Authored on the template.
    engine::Ref<engine::Animator> animator;        // trigger "Hide"; the sink's end raises "OnHidden"
    engine::Ref<engine::SpriteRenderer> visuals;
    engine::Ref<engine::Collider2D> spikeCollider;
    engine::Ref<engine::ParticleSystem> particle;  // the burst of earth as it comes out

    static constexpr float kCircleSize = 1, kCircleGrowth = 0.3f, kCircleStay = 0.3f;
    static constexpr std::int32_t EARTH_SPIKE_HASH = Save::StringHash("Earth Spike");

    // Raised once the sink has finished, just before the spike goes back to its pool.
    engine::Event<EarthSpikeBehavior&> onHidden;
    // Seconds the spike stands before it hides by itself; 0 stands until hidden.
    float Lifetime = 0;

    void Spawn(float standFor);
    void Hide();
    void Clear();
    // The end of the sink animation.
    void OnHidden();

    bool IsHiding() const { return isHiding; }
    // Out of the ground and able to hurt.
    bool IsStanding() const;
    WarningCircleBehavior* Circle() const { return warningCircle.get(); }

    void Awake() override;
    void OnDisable() override;

private:
    void Emerge();
    void OnAnimationEvent(const engine::AnimationEvent& e);
    void SetShown(bool shown);

    bool isHiding = false;
    engine::Ref<WarningCircleBehavior> warningCircle;
    Easing::IEasingCoroutine lifetimeDelay;
    engine::Subscription animationEvents_;
};

}  // namespace Halcyon::Bossfight

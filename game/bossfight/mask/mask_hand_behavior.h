#pragma once
// EnemyMaskHandBehavior: one of the mask's giant hands. Init places nothing: the hand is already
// where its owner put it and comes up out of the ground there (the appear animation, the tell);
// when that ends (OnAppeared, once per Init) it sweeps to Destination over Duration with its
// easing, then sinks (trigger "Hide"); the sink's end (OnHidden) sends it back to its pool with
// onFinished. It hurts the player on every entry for the whole of its life, the appearing hand too.
// Its template stands still as a shot (speed 0): the sweep is a tween, so the shot's own fence
// check never cuts a sweep that ends past the arena's edge. The hand faces where it goes: a
// negative x scale faces left.

#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/foundation/easing/easing_type.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Halcyon::Bossfight {

class EnemyMaskHandBehavior : public SimpleEnemyProjectileBehavior {
public:
    engine::Ref<engine::Animator> animator;  // trigger "Hide"; events "HandAppeared", "HandHidden"
    Easing::EasingType easing = Easing::EasingType::SineInOut;
    engine::Ref<engine::ParticleSystem> riseParticle;  // earth thrown up as it comes out; may be none

    bool IsHiding = false;
    bool IsAppearing = false;
    engine::Vector3 Destination{};
    float Duration = 0;

    void Init(engine::Vector2 destination, float sweepSpeed, Easing::EasingType sweepEasing);
    void OnAppeared();
    void OnHidden();

    void OnDisable() override;

private:
    using SimpleEnemyProjectileBehavior::Init;
    void Hide();

    Easing::IEasingCoroutine sweep;
};

}  // namespace Halcyon::Bossfight

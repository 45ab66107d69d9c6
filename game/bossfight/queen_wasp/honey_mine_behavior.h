#pragma once
// HoneyMineBehavior: a blob of honey the queen wasp lobs. It grows out of the wasp's sting (0.3 s)
// and flies a curve out to its side and down onto its landing point (0.5 s); landed, it waits on
// the ground for good. The player stepping on it sets it shaking: timeTillExplosion later it
// bursts, hurting the player only if still within damageRadius; 5 s after the burst it is
// cleared and raises onExploded. Clear takes it away at once, whatever it was doing.

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Halcyon::Bossfight {

class HoneyMineBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // triggers "Land" and "Shake"
    engine::Ref<engine::ParticleSystem> explosionParticle;
    engine::Ref<engine::Collider2D> mineCollider;  // off until landed
    engine::AnimationCurve movementCurve;          // shapes the flight's progress
    float damageRadius = 1;
    float timeTillExplosion = 1;  // = 1  seconds from the first touch
    engine::Ref<engine::GameObject> blobObject;

    engine::Event<HoneyMineBehavior&> onExploded;
    float Damage = 0;

    static constexpr float kGrowTime = 0.3f, kFlightTime = 0.5f, kLingerAfterBurst = 5;
    static constexpr float kBackOff = 0.3f;

    bool IsLanded() const { return landed_; }
    bool IsShaking() const { return isShaking; }

    // From `position` along `direction` (its length scales the throw's bend) onto `landing`.
    void Spawn(engine::Vector2 position, engine::Vector2 direction, engine::Vector2 landing);
    void Clear();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Coroutine Flight(engine::Vector2 start, engine::Vector2 control, engine::Vector2 landing);
    engine::Coroutine Fuse();

    engine::CoroutineHandle running_;
    Easing::IEasingCoroutine lingerDelay_;
    bool isShaking = false;
    bool landed_ = false;
};

}  // namespace Halcyon::Bossfight

#pragma once
// MeteorProjectileBehavior: one meteor of the Meteor ability. Init(impact) puts it
// CameraManager::HalfHeight x 2.2 units from the impact point along the up axis of `visuals` (the
// template tilts it, so meteors come in at a slant from above the view) and drops it onto the
// point in a straight line at `speed` units per second of game time. There it explodes: every
// enemy within ExplosionRadius takes the player's Damage x DamageMultiplier. Nothing stops it on
// the way down. 2.5 s after the impact (the scorch fading) it goes back to its pool and raises
// onFinished.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/flow/damage_source.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class BlastFlash;

class MeteorProjectileBehavior : public engine::Behaviour {
public:
    static constexpr int32_t METEOR_LAUNCH_HASH = Save::StringHash("Meteor Launch");
    static constexpr int32_t METEOR_IMPACT_HASH = Save::StringHash("Meteor Impact");
    static constexpr float kLingering = 2.5f;  // seconds from the impact to the pool
    static constexpr float kStartDistance = 2.2f;  // x the view's half height, from the impact

    // Authored on the template.
    engine::Ref<engine::ParticleSystem> explosionParticle;
    engine::Ref<engine::GameObject> visuals;   // the falling rock; its up axis points back along the fall
    float speed = 14;                          // world units per second of the fall
    engine::Ref<BlastFlash> blast;             // optional: the blast's reach, shown
    engine::Ref<engine::SpriteRenderer> scorch;  // optional: left on the ground, fading
    engine::Ref<engine::TrailRenderer> trail;  // optional: cleared at every launch

    // Set by the ability before Init.
    float DamageMultiplier = 1;
    float ExplosionRadius = 1;  // world units
    DamageSource damageSource;

    engine::Event<MeteorProjectileBehavior&> onFinished;

    void Init(engine::Vector2 impactPosition);
    // Back to the pool at once, without onFinished.
    void Clear();
    bool Landed() const { return landed_; }

    void Update() override;

private:
    void Explode();

    Easing::IEasingCoroutine movementCoroutine;
    Easing::IEasingCoroutine disableCoroutine;
    double landedAt_ = 0;
    bool landed_ = false;
};

}  // namespace Halcyon::Abilities

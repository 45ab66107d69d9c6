#pragma once
// FireballProjectileBehavior: one fireball of the Fireball ability. Init sends it straight along
// its up axis: it covers Speed x Lifetime x the player's DurationMultiplier units in
// Lifetime / the player's ProjectileSpeedMultiplier seconds of game time (so the duration factor
// lengthens the path, the speed factor shortens the time), scaled by Size x the player's
// SizeMultiplier. It explodes on the first enemy its trigger touches, or where its flight ends:
// every enemy within ExplosionRadius takes the player's Damage x DamageMultiplier. The fireball
// itself does no contact damage (it is no ProjectileBehavior). 1 s after the explosion it goes
// back to its pool and raises onFinished.
//
//   Speed 5, Lifetime 2, duration factor 1.5, speed factor 2: 15 units in 1 s.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/flow/damage_source.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace Halcyon::Abilities {

class BlastFlash;

class FireballProjectileBehavior : public engine::Behaviour {
public:
    static constexpr int32_t FIREBALL_LAUNCH_HASH = Save::StringHash("Fireball Launch");
    static constexpr int32_t FIREBALL_EXPLOSION_HASH = Save::StringHash("Fireball Explosion");
    static constexpr float kLingering = 1;  // seconds from the explosion to the pool

    // Authored on the template.
    engine::Ref<engine::Collider2D> fireballCollider;
    engine::Ref<engine::ParticleSystem> explosionParticle;
    engine::Ref<engine::GameObject> visuals;  // hidden from the explosion on
    engine::Ref<BlastFlash> blast;            // optional: the blast's reach, shown
    engine::Ref<engine::TrailRenderer> trail;  // optional: cleared at every launch

    // Set by the ability before Init.
    float DamageMultiplier = 1;
    float ExplosionRadius = 1;  // world units
    float Lifetime = 1;         // seconds of flight, before the player's factors
    float Speed = 1;            // world units per second
    float Size = 1;             // scale, before the player's factor
    DamageSource damageSource;

    engine::Event<FireballProjectileBehavior&> onFinished;

    void Init();
    // Back to the pool at once, without onFinished, ready for the next launch.
    void Clear();
    bool Exploded() const { return exploded_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Explode();

    Easing::IEasingCoroutine movementCoroutine;
    Easing::IEasingCoroutine disableCoroutine;
    bool exploded_ = false;
};

}  // namespace Halcyon::Abilities

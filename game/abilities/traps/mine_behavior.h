#pragma once
// MineBehavior: what a rune mine and a spiky trap share. Arm(...) lays it:
//   its scale is mineSize x the player's size factor (s), its trigger's radius mineTriggerRadius / s
//   (so it reaches mineTriggerRadius world units however large the mine is drawn), the blast
//   reaches DamageRadius = mineDamageRadius x the size factor; the look shows; the trigger arms
//   0.2 s of game time later, and the mine explodes by itself after its lifetime.
// An enemy entering the armed trigger sets it off. The explosion switches the trigger off, hides
// the look, hurts every enemy within DamageRadius for DamageMultiplier x the player's Damage,
// plays the burst (and whatever the kind adds, Burst), and the mine goes back to its pool 1 s
// later. A mine explodes once per laying.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/flow/damage_source.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Halcyon::Abilities {

class BlastFlash;

struct MineSettings {
    float mineSize = 1;
    float mineTriggerRadius = 1;
    float mineDamageRadius = 1;
    float mineLifetime = 10;
    float damage = 10;
};

class MineBehavior : public engine::Behaviour {
public:
    static constexpr float kArmingSeconds = 0.2f;
    static constexpr float kLingerSeconds = 1;

    engine::Ref<engine::CircleCollider2D> mineTriggerCollider;  // authored
    engine::Ref<engine::GameObject> mineVisuals;                // authored
    engine::Ref<engine::ParticleSystem> explosionParticle;      // authored
    engine::Ref<BlastFlash> blast;                              // authored: the blast's reach shown
    DamageSource damageSource;

    float DamageMultiplier() const { return damageMultiplier_; }
    float DamageRadius() const { return damageRadius_; }
    bool Armed() const;
    bool Exploded() const { return exploded_; }
    int EnemiesReached() const { return reached_; }

    void Explode();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

protected:
    void Arm(const MineSettings& settings);
    // What the kind adds to the blast, after the damage, where the mine stands.
    virtual void Burst() {}
    virtual int32_t ExplosionSound() const = 0;

private:
    void StopTimers();

    float damageMultiplier_ = 1, damageRadius_ = 1;
    bool exploded_ = false;
    int reached_ = 0;
    Easing::IEasingCoroutine armingCoroutine, lifetimeCoroutine, lingerCoroutine;
};

}  // namespace Halcyon::Abilities

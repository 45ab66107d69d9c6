#pragma once
// VoidBlackHoleBehavior: one of the void's black holes. Opened by the void at a free spot of the
// arena, it hurts the player standing in it (Damage every second, the first a second after they
// step in; stepping out and back in starts the wait again) and, when the void charges, fires a
// ring of the void's projectiles from its centre after a 0.6 s glow.
//
// Its area is its sprite's bounds. Hide plays the "Hide" animation, whose end (Hidden, through
// BlackHoleEventsHandler) deactivates it; Clear takes its projectiles in flight and itself away
// at once. A deactivated hole hurts nobody.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Bossfight {

class SimpleEnemyProjectileBehavior;

class VoidBlackHoleBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;              // trigger "Hide"
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // its bounds are the hole's area
    engine::Ref<engine::ParticleSystem> chargeParticle;  // the tell before a ring
    float projectileDamage = 10;  // = 10  before the stage's EnemyDamage
    int projectileWaves = 10;     // = 10  projectiles per charge
    int projectilePerWave = 10;   // = 10  the ring's divisions: 360 / this degrees apart

    float Damage = 0;  // per second to the player standing in it; set by the void

    static constexpr float kDamageInterval = 1;
    static constexpr float kChargeTime = 0.6f;

    bool IsHiding() const { return isHiding; }
    bool IsHurting() const { return static_cast<bool>(damage_); }
    engine::Rect Area() const;
    // Its projectiles in flight.
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> Projectiles() const;

    // Opened again from the pool: shown, not hiding, hurting nobody yet.
    void Open();
    // The glow, then a ring from `pool` (the void's) 0.6 s later.
    void Charge(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool);
    void Hide();
    void OnHidden();
    void Clear();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;

private:
    engine::Coroutine DamageSequence();
    engine::Coroutine ChargeSequence(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool);
    void Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool);
    void OnProjectileFinished(SimpleEnemyProjectileBehavior& projectile);
    static bool IsPlayer(engine::Collider2D& other);

    struct InFlight {
        engine::Ref<SimpleEnemyProjectileBehavior> projectile;
        engine::Subscription finished;
    };
    std::vector<InFlight> projectiles;
    engine::CoroutineHandle damage_;
    engine::CoroutineHandle charge_;
    bool isHiding = false;
};

}  // namespace Halcyon::Bossfight

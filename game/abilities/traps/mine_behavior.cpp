/*
 * Carries a pooled mine through its cycle of arming, waiting, exploding and lingering. Arm resets
 * the state and starts two timers, one to enable the trigger and one to explode at the end of the
 * lifetime. An enemy's contact or the lifetime timer leads to Explode, where exploded_ lets the
 * first arrival through and turns away the rest. A last timer then deactivates the object, and the
 * next Arm starts the cycle again.
 */
#include "game/abilities/traps/mine_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Abilities {

using Easing::EasingExtensions::StopIfExists;

void MineBehavior::Arm(const MineSettings& settings) {
    // A timer left from the previous laying could otherwise explode or hide the mine that is being
    // laid now.
    StopTimers();
    exploded_ = false;
    reached_ = 0;
    float s = settings.mineSize * PlayerMultipliers::Size();
    transform().SetLocalScale({s, s, s});
    damageMultiplier_ = settings.damage;
    damageRadius_ = settings.mineDamageRadius * PlayerMultipliers::Size();
    engine::CircleCollider2D* trigger = mineTriggerCollider.get();
    if (trigger) {
        trigger->SetEnabled(false);
        // The collider is scaled with the object, so the division cancels the scale. With mineSize
        // 0.5 and a size factor of 1.2, s is 0.6; a trigger radius of 1 becomes 1.67 locally and 1
        // again in the world. s must not be zero.
        trigger->SetRadius(settings.mineTriggerRadius / s);
    }
    if (engine::GameObject* look = mineVisuals.get()) look->SetActive(true);
    engine::Ref<engine::CircleCollider2D> armed = trigger;
    armingCoroutine = Easing::EasingManager::DoAfter(kArmingSeconds, [armed] {
        if (engine::CircleCollider2D* t = armed.get()) t->SetEnabled(true);
    });
    // The timer lets go of its own handle first: the explosion stops a timer still pending, and
    // this one is finishing.
    lifetimeCoroutine = Easing::EasingManager::DoAfter(settings.mineLifetime, [this] {
        lifetimeCoroutine = {};
        Explode();
    });
}

bool MineBehavior::Armed() const {
    engine::CircleCollider2D* trigger = mineTriggerCollider.get();
    return trigger && trigger->enabled() && !exploded_;
}

void MineBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (exploded_ || !other.GetComponent<Enemy::EnemyBehavior>()) return;
    Explode();
}

void MineBehavior::Explode() {
    if (exploded_) return;
    // Set before any damage is dealt, so a call that arrives during the blast returns at the check
    // above.
    exploded_ = true;
    StopIfExists(armingCoroutine);
    if (engine::CircleCollider2D* trigger = mineTriggerCollider.get()) trigger->SetEnabled(false);
    if (engine::GameObject* look = mineVisuals.get()) look->SetActive(false);
    engine::Vector2 at(transform().position());
    reached_ = DamageEnemiesInRadius(at, damageRadius_, damageMultiplier_, damageSource);
    if (engine::ParticleSystem* p = explosionParticle.get()) p->Play();
    if (BlastFlash* b = blast.get()) b->Play(damageRadius_);
    Burst();
    // Needed when an enemy set the mine off early; after a lifetime explosion the handle is
    // already empty.
    StopIfExists(lifetimeCoroutine);
    engine::Ref<engine::GameObject> object = &gameObject();
    // The object stays active for this second because the burst and flash belong to it and would
    // be cut off.
    lingerCoroutine = Easing::EasingManager::DoAfter(kLingerSeconds, [object] {
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    });
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(ExplosionSound());
}

void MineBehavior::StopTimers() {
    StopIfExists(armingCoroutine);
    StopIfExists(lifetimeCoroutine);
    StopIfExists(lingerCoroutine);
}

// The lifetime callback holds a bare this, so it must not outlive the mine.
void MineBehavior::OnDestroy() { StopTimers(); }

}  // namespace Halcyon::Abilities

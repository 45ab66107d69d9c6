/*
 * Takes one fireball from launch through explosion and back to its pool. Init starts the movement
 * tween; its end or an enemy's touch leads to Explode, which deals the damage and starts a timer
 * that switches the object off and raises onFinished. exploded_ makes sure a flight explodes once,
 * and Clear can break it off at any stage. Position, rotation and the public settings must be in
 * place before Init.
 */
#include "game/abilities/thrown/fireball_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Abilities {

void FireballProjectileBehavior::Init() {
    exploded_ = false;
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    engine::Vector2 up = transform().up();
    // Distance and time take different factors, so the actual speed is Speed x duration factor x
    // speed factor: 5 x 1.5 x 2 = 15 units per second.
    engine::Vector3 target = transform().position() + engine::Vector3(up * (Speed * Lifetime * PlayerMultipliers::Duration()));
    // A tween left from an earlier flight would pull against the new one.
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    movementCoroutine = Easing::EasingExtensions::DoPosition(transform(), target, Lifetime / PlayerMultipliers::ProjectileSpeed())
                            .SetOnFinish([this] { Explode(); });
    // Explode hides the look and disables the collider, and the timed return does not restore
    // them, so a reused fireball gets them back here.
    if (engine::GameObject* look = visuals.get()) look->SetActive(true);
    if (engine::Collider2D* collider = fireballCollider.get()) collider->SetEnabled(true);
    // The ability has just moved the fireball to the player; an uncleared trail could streak
    // across from its old place.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(FIREBALL_LAUNCH_HASH);
}

void FireballProjectileBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (exploded_ || !other.GetComponent<Enemy::EnemyBehavior>()) return;
    // Stopping the tween holds the blast at the point of contact and keeps its finish callback
    // from coming later.
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    Explode();
}

void FireballProjectileBehavior::Explode() {
    if (exploded_) return;
    exploded_ = true;
    if (engine::Collider2D* collider = fireballCollider.get()) collider->SetEnabled(false);
    if (engine::GameObject* look = visuals.get()) look->SetActive(false);
    // The touched enemy gets no separate hit; it is damaged as one of those within the radius.
    DamageEnemiesInRadius(engine::Vector2(transform().position()), ExplosionRadius, DamageMultiplier, damageSource);
    if (engine::ParticleSystem* p = explosionParticle.get()) {
        p->Clear();
        p->Play();
    }
    if (BlastFlash* flash = blast.get()) flash->Play(ExplosionRadius);
    // The object stays active meanwhile so the particles and flash can play out. It is switched
    // off before onFinished, so listeners find it already inactive.
    disableCoroutine = Easing::EasingManager::DoAfter(kLingering, [this] {
        gameObject().SetActive(false);
        onFinished.Invoke(*this);
    });
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(FIREBALL_EXPLOSION_HASH);
}

void FireballProjectileBehavior::Clear() {
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    // Left running, this timer would switch the fireball off in the middle of its next flight and
    // raise a stray onFinished.
    Easing::EasingExtensions::StopIfExists(disableCoroutine);
    gameObject().SetActive(false);
    if (engine::GameObject* look = visuals.get()) look->SetActive(true);
    if (engine::Collider2D* collider = fireballCollider.get()) collider->SetEnabled(true);
    exploded_ = false;
}

}  // namespace Halcyon::Abilities

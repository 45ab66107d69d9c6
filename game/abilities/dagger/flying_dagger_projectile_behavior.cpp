/*
 * Flies one pooled dagger from Spawn until its timer runs out. Spawn clears what an earlier flight
 * left behind, gives a single impulse and starts the timer; after that physics moves the body and
 * Update merely turns the look to match its velocity. The caller places the dagger and sets its
 * lifetime and size before Spawn.
 */
#include "game/abilities/dagger/flying_dagger_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Abilities {

void FlyingDaggerProjectileBehavior::Spawn(engine::Vector2 force) {
    ProjectileBehavior::Init();
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    KickBack = true;
    transform().SetRotation(0);
    if (engine::Rigidbody2D* body = physicsBody.get()) {
        // An impulse adds to the velocity a body already has, so a leftover fall of (0, -5) would
        // weaken the next toss.
        body->SetVelocity({0, 0});
        body->AddForce(force, engine::ForceMode2D::Impulse);
    }
    // The force gives the heading here, so the blade points the right way before the first Update.
    if (engine::Transform* blade = look.get()) blade->SetRotation(LaunchDirections::UpFacingDegrees(force));
    // Otherwise the trail could stretch from the last flight's end to the new start.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    // A timer still pending from an earlier flight would cut this one short.
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    movementCoroutine = Easing::EasingManager::DoAfter(ProjectileLifetime, [this] {
        onFinished.Invoke(*this);
        Disable();
    });
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(FLYING_DAGGER_LAUNCH_HASH);
}

void FlyingDaggerProjectileBehavior::Disable() {
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    gameObject().SetActive(false);
}

void FlyingDaggerProjectileBehavior::Update() {
    engine::Rigidbody2D* body = physicsBody.get();
    engine::Transform* blade = look.get();
    if (body && blade) {
        engine::Vector2 v = body->velocity();
        // Below a speed of 0.001 (squared, 1e-6) the direction means little, so the blade keeps
        // its last angle.
        if (v.sqrMagnitude() > 1e-6f) blade->SetRotation(LaunchDirections::UpFacingDegrees(v));
    }
}

}  // namespace Halcyon::Abilities

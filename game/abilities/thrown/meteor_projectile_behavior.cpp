/*
 * Runs a meteor from launch to rest as a chain of callbacks. Init starts a position tween whose
 * finish calls Explode; Explode deals the damage and starts the lingering timer, whose end
 * deactivates the object and raises onFinished. Update works on the scorch alone, using the
 * landing time that Explode stores. Clear cuts the chain at whatever stage it has reached by
 * stopping both handles.
 */
#include "game/abilities/thrown/meteor_projectile_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/projectiles/area_damage.h"
#include "game/abilities/projectiles/impact_effects.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/camera_manager.h"

namespace Halcyon::Abilities {

void MeteorProjectileBehavior::Init(engine::Vector2 impact) {
    engine::GameObject* look = visuals.get();
    // The tilt of the visuals sets the slant of the fall; without visuals the meteor drops
    // straight down.
    engine::Vector2 back = look ? look->transform().up() : engine::Vector2{0, 1};
    if (look) look->SetActive(true);
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    Easing::EasingExtensions::StopIfExists(disableCoroutine);
    landed_ = false;
    if (engine::SpriteRenderer* mark = scorch.get()) mark->SetEnabled(false);
    // With a half height of 5 the start is 11 units away, and at speed 14 the fall takes about
    // 0.79 seconds.
    engine::Vector2 start = impact + back * (CameraManager::HalfHeight() * kStartDistance);
    transform().SetPosition({start.x, start.y, 0});
    // Cleared after the move, or the trail would draw a streak from the last impact to the new
    // start.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    float fall = engine::Vector2::Distance(start, impact) / speed;
    movementCoroutine = Easing::EasingExtensions::DoPosition(transform(), {impact.x, impact.y, 0}, fall)
                            .SetOnFinish([this] { Explode(); });
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(METEOR_LAUNCH_HASH);
}

void MeteorProjectileBehavior::Explode() {
    landed_ = true;
    landedAt_ = engine::Time::time();
    if (engine::GameObject* look = visuals.get()) look->SetActive(false);
    DamageEnemiesInRadius(engine::Vector2(transform().position()), ExplosionRadius, DamageMultiplier, damageSource);
    if (engine::ParticleSystem* p = explosionParticle.get()) {
        p->Clear();
        p->Play();
    }
    if (BlastFlash* flash = blast.get()) flash->Play(ExplosionRadius);
    if (engine::SpriteRenderer* mark = scorch.get()) {
        float size = ExplosionRadius * 0.9f;
        mark->transform().SetLocalScale({size, size * 0.8f, 1});
        mark->SetEnabled(true);
    }
    disableCoroutine = Easing::EasingManager::DoAfter(kLingering, [this] {
        // Deactivated before the rock is shown again, so it does not reappear at the crater;
        // listeners receive a meteor already reset.
        gameObject().SetActive(false);
        if (engine::GameObject* look = visuals.get()) look->SetActive(true);
        onFinished.Invoke(*this);
    });
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(METEOR_IMPACT_HASH);
}

void MeteorProjectileBehavior::Update() {
    engine::SpriteRenderer* mark = scorch.get();
    if (!landed_ || !mark) return;
    float age = float(engine::Time::time() - landedAt_);
    engine::Color c = mark->color();
    // Falls linearly from 0.7 to 0: 1.25 seconds after landing the alpha is 0.35.
    c.a = std::clamp(1 - age / kLingering, 0.f, 1.f) * 0.7f;
    mark->SetColor(c);
}

void MeteorProjectileBehavior::Clear() {
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    Easing::EasingExtensions::StopIfExists(disableCoroutine);
    gameObject().SetActive(false);
    if (engine::GameObject* look = visuals.get()) look->SetActive(true);
    landed_ = false;
}

}  // namespace Halcyon::Abilities

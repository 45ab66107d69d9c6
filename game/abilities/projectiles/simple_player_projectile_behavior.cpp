/*
 * Carries one reusable shot through launch, flight and end. Init resets what the previous flight
 * left behind and fixes speed and lifetime from the player's multipliers; Update then moves the
 * shot and watches view and age. Every ending goes through Clear, which deactivates the object,
 * and Finish adds the event for endings the owner must hear of.
 */
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/foundation/easing/easing_extensions.h"

namespace Halcyon::Abilities {
namespace {
constexpr float kScaleDuration = 0.25f;

// The rotation that turns the local up axis (0, 1) onto the direction; none for a zero one.
float FacingDegrees(engine::Vector2 direction) {
    if (direction.x == 0 && direction.y == 0) return 0;
    // atan2 measures from the x axis while the art points up, hence the 90 taken off: direction
    // (0, 1) gives 0 degrees and (1, 0) gives -90.
    return std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float> - 90;
}
}  // namespace

void SimplePlayerProjectileBehavior::Init(engine::Vector2 position, engine::Vector2 direction) {
    // Empties the effect list, so an ability has to add its effects after this call, not before.
    ProjectileBehavior::Init();
    transform().SetPosition({position.x, position.y, 0});
    float size = PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    direction_ = {direction.x, direction.y, 0};
    for (engine::Ref<engine::ParticleSystem>& effect : particles)
        if (engine::ParticleSystem* p = effect.get()) {
            // A reused shot may still hold particles from its last flight; they are removed before
            // playing again.
            p->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            p->Clear();
            p->Play();
        }
    if (engine::Transform* part = rotatingPart.get()) part->SetRotation(FacingDegrees(direction));
    Speed = speed * PlayerMultipliers::ProjectileSpeed();
    spawnTime_ = engine::Time::time();
    // An authored -1 stays negative under a positive multiplier, so such a shot still never
    // expires.
    LifeTime = lifetime * PlayerMultipliers::Duration();
    // Comes after the move to the launch point, so no trail is drawn from where the last flight
    // ended.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
}

void SimplePlayerProjectileBehavior::Clear() {
    for (engine::Ref<engine::ParticleSystem>& effect : particles)
        if (engine::ParticleSystem* p = effect.get()) p->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    Easing::EasingExtensions::StopIfExists(scaleCoroutine);
    gameObject().SetActive(false);
}

Easing::IEasingCoroutine SimplePlayerProjectileBehavior::ScaleRotatingPart(engine::Vector3 initialScale,
                                                                          engine::Vector3 targetScale) {
    engine::Transform* part = rotatingPart.get();
    if (!part) return {};
    Easing::EasingExtensions::StopIfExists(scaleCoroutine);  // two tweens of one scale would fight
    part->SetLocalScale(initialScale);
    scaleCoroutine = Easing::EasingExtensions::DoLocalScale(*part, targetScale, kScaleDuration);
    return scaleCoroutine;
}

void SimplePlayerProjectileBehavior::Update() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    // The view test precedes the move, so a shot that left the view ends without another step, and
    // without onFinished even if its lifetime is also over.
    if (sprite && sprite->visibilityKnown() && !sprite->isVisible()) return Clear();
    // A direction of length 2 covers twice the distance: at Speed 9 and a frame of 0.02 s, 0.36
    // units instead of 0.18.
    engine::Vector3 step = direction_ * (engine::Time::deltaTime() * Speed);
    transform().SetPosition(transform().position() + step);
    if (LifeTime > 0 && engine::Time::time() - spawnTime_ > LifeTime) Finish();
}

void SimplePlayerProjectileBehavior::OnTriggerEnter2D(engine::Collider2D&) {
    if (selfDestructOnHit) Finish();
}

void SimplePlayerProjectileBehavior::Finish() {
    Clear();
    onFinished.Invoke(*this);
}

}  // namespace Halcyon::Abilities

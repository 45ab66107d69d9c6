/*
 * Flies one reusable blade along a widening spiral around a point fixed at launch. Spawn resets
 * what the last flight left behind, then Update calls Move once a frame until the flight's time is
 * up. Reaching the end raises the event; Disable ends the flight without it.
 */
#include "game/abilities/boomerang/recoiler_projectile_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void RecoilerProjectileBehavior::Spawn(float startingAngle) {
    ProjectileBehavior::Init();
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    KickBack = false;
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    flying_ = true;
    spawnFrame_ = engine::Time::frameCount();
    startingAngle_ = startingAngle;
    t_ = 0;
    duration_ = ProjectileLifetime * PlayerMultipliers::Duration();
    origin_ = PlayerBehavior::CenterPosition();
    reach_ = ProjectileTravelDistance * PlayerMultipliers::Size();
    radius_ = 0;
}

void RecoilerProjectileBehavior::Move() {
    float dt = engine::Time::deltaTime();
    t_ += dt;
    float angle = startingAngle_ + t_ * AngularSpeed * PlayerMultipliers::ProjectileSpeed();
    float radians = angle * std::numbers::pi_v<float> / 180;
    // Summed step by step because the rate depends on the angle: with reach 4 and duration 2, a
    // 0.1 second step adds 0.2 going straight up and 0.1 going sideways. Over whole turns the
    // factor averages about 0.82, so the final radius stays short of reach_.
    radius_ += (0.5f + 0.5f * std::fabs(std::cos(radians))) * dt * reach_ / duration_;
    engine::Vector2 at = origin_ + LaunchDirections::TurnedUp(angle) * radius_;
    transform().SetPosition({at.x, at.y, 0});
    if (t_ >= duration_) {
        // Cleared before the event, so a Spawn made by a listener is not undone here.
        flying_ = false;
        gameObject().SetActive(false);
        onRecoilerFinished.Invoke(*this);
    }
}

void RecoilerProjectileBehavior::Disable() {
    flying_ = false;
    gameObject().SetActive(false);
}

void RecoilerProjectileBehavior::Update() {
    if (engine::Transform* look = spinner.get()) look->SetLocalRotation(look->localRotation() + spinSpeed * engine::Time::deltaTime());
    if (flying_ && engine::Time::frameCount() > spawnFrame_) Move();
}

}  // namespace Halcyon::Abilities
